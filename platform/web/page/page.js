// The page's own script (scripts/build-web puts it in index.html): the runner's options from the
// address, the loading bar, the text box the soft keyboard types into, the audio context, and the
// game. Where the browser has a worker that draws on an offscreen canvas, the game runs there
// and the page keeps only its events, its sound and its elements; elsewhere (or with ?worker=0)
// the game's module runs on the page itself. The module's side of both is pre.js.
(() => {
  const page = new URL(location.href);
  const canvas = document.getElementById("canvas");
  const box = document.getElementById("textbox");

  // Dragging the paw must never scroll, zoom or select the page.
  const still = (event) => {
    if (event.target !== box) event.preventDefault();
  };
  for (const type of ["touchmove", "gesturestart", "dblclick", "contextmenu", "selectstart"]) {
    document.addEventListener(type, still, { passive: false });
  }
  document.addEventListener("wheel", (event) => { if (event.ctrlKey) event.preventDefault(); },
                            { passive: false });

  const loading = document.getElementById("loading");
  const progress = (fraction) => {
    loading.querySelector(".fill").style.width = Math.min(100, 100 * fraction) + "%";
  };
  const loaded = () => { loading.style.display = "none"; };

  // ?scene=2&input=play.txt&autoplay=casual&seed=7 as the runner's options.
  const args = [];
  // (Written without destructuring, which this emscripten's optimiser mangles.)
  for (const name of ["scene", "autoplay", "seed"]) {
    const value = page.searchParams.get(name);
    if (value !== null) args.push("--" + name, value);
  }
  // The script is read from the page's site into memory under its own path, which messages name.
  const input = page.searchParams.get("input");
  const inputUrl = input === null ? null : new URL(input, page);
  const inputScript = inputUrl === null ? null : "/input" + inputUrl.pathname;
  if (input !== null) args.push("--input", inputScript);

  // A script that cannot be had is one console error, and the game starts at the menu.
  const dropScript = (reason) => {
    console.error("sneaky-snack: --input " + input + ": " + reason);
    args.length = 0;
  };

  const fetchText = (url) => fetch(url, { cache: "no-store" }).then((response) => {
    if (!response.ok) throw new Error(response.status + " " + response.statusText);
    return response.text();
  });

  // Both fetches start now, beside the game's own files; the game starts once they are in.
  const leaderboard = fetchText("leaderboard.json").then(JSON.parse).catch(() => ({}));
  const script = input === null ? null
    : inputUrl.origin !== page.origin ? Promise.reject(new Error("not on this page's site"))
    : fetchText(inputUrl);
  if (script !== null) script.catch(() => {});

  // As on the desktop, a WebGL that rasterises on the CPU (SwiftShader in a headless or
  // GPU-less browser) costs several times what SDL's own software renderer does.
  const webglInSoftware = () => {
    const gl = document.createElement("canvas").getContext("webgl");
    if (!gl) return true;
    const debug = gl.getExtension("WEBGL_debug_renderer_info");
    const renderer = debug ? String(gl.getParameter(debug.UNMASKED_RENDERER_WEBGL)) : "";
    const lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(renderer);
  };

  // Made now, the audio context costs its tens of milliseconds while the game's code compiles
  // rather than before the first frame.
  const audioContext = typeof AudioContext !== "undefined" ? new AudioContext() : null;

  // The box over the focused input field (platform/web/src/WebTextInput.cpp). Its changes are
  // queued so that a quick Enter never loses the text typed in the same frame.
  const changes = [];
  let deliver = (text) => changes.push(text);
  box.addEventListener("input", () => deliver(box.value));
  box.addEventListener("keydown", (event) => {
    event.stopPropagation();
    if (event.key === "Enter") {
      event.preventDefault();
      deliver("\n");
    }
  });
  // The 16:9 picture inside the canvas, in page pixels, where the game draws it.
  const picture = () => {
    const area = canvas.getBoundingClientRect();
    const scale = Math.min(area.width / 16, area.height / 9);
    const width = 16 * scale, height = 9 * scale;
    return { x: area.left + (area.width - width) / 2, y: area.top + (area.height - height) / 2,
             width, height };
  };
  // The fields a tap would focus, as the game last told them: [left, top, width, height, text,
  // limit] in fractions of the picture.
  let fields = [];
  // The box a tap put up before the game took the focus goes again if the game never does.
  let unconfirmed = 0;
  // Where the box lies, in fractions of the picture; placed again as the window's size changes.
  let placed = [0, 0, 0, 0];
  const place = () => {
    const on = picture();
    box.style.left = on.x + placed[0] * on.width + "px";
    box.style.top = on.y + placed[1] * on.height + "px";
    box.style.width = placed[2] * on.width + "px";
    box.style.height = placed[3] * on.height + "px";
    box.style.fontSize = 0.55 * placed[3] * on.height + "px";
  };
  addEventListener("resize", place);
  const showBox = (left, top, width, height, text, limit) => {
    clearTimeout(unconfirmed);
    placed = [left, top, width, height];
    place();
    box.value = text;
    if (limit > 0) box.maxLength = limit; else box.removeAttribute("maxlength");
    box.style.display = "block";
    changes.length = 0;
    box.focus();
  };
  const textBox = {
    show: showBox,
    hide() {
      clearTimeout(unconfirmed);
      box.style.display = "none";
      box.blur();
      changes.length = 0;
    },
    take() { return changes.length ? changes.shift() : null; },
    set(text) { box.value = text; },
    // The field moved (its panel slides in): the box follows, keeping what was typed.
    move(left, top, width, height) {
      placed = [left, top, width, height];
      place();
    },
    fields(list) { fields = list; },
  };

  // A phone's browser opens its soft keyboard only for a box focused within the tap itself, so
  // a tap released on a field it was pressed on puts the box there at once; the tap still goes
  // to the game, which focuses its field and places the box again.
  const fieldAt = (event) => {
    const on = picture();
    const x = (event.clientX - on.x) / on.width, y = (event.clientY - on.y) / on.height;
    return fields.find((field) => x >= field[0] && x <= field[0] + field[2] &&
                                  y >= field[1] && y <= field[1] + field[3]) || null;
  };
  const pressedOn = new Map();
  let tappedField = null;
  canvas.addEventListener("pointerdown", (event) => pressedOn.set(event.pointerId, fieldAt(event)));
  canvas.addEventListener("pointercancel", (event) => pressedOn.delete(event.pointerId));
  canvas.addEventListener("pointerup", (event) => {
    const field = fieldAt(event);
    const pressed = pressedOn.get(event.pointerId);
    pressedOn.delete(event.pointerId);
    tappedField = null;
    if (field === null || field !== pressed || (event.pointerType !== "touch" && event.button !== 0)) return;
    showBox(field[0], field[1], field[2], field[3], field[4], field[5]);
    unconfirmed = setTimeout(textBox.hide, 1000);
    tappedField = field;
  });
  // Some browsers count only the touch's own end as the gesture: the box is focused there again,
  // and the mouse events a touch makes after it must not take the focus away.
  canvas.addEventListener("touchend", (event) => {
    if (tappedField !== null && box.style.display === "block") {
      box.focus();
      event.preventDefault();
    }
    tappedField = null;
  }, { passive: false });

  // Samples a worker mixed (interleaved stereo), played in the order they came; at most `limit`
  // of them wait (older ones go), and silence fills a gap. Also the audio worklet's, as source.
  // It counts the frames that left it (played or dropped): the worker, which counts the frames
  // it sent, mixes to keep its lead by the audio thread's own clock.
  class SampleQueue {
    constructor(limit) {
      this.chunks = [];
      this.at = 0;
      this.queued = 0;
      this.gone = 0;
      this.limit = limit;
    }

    add(samples) {
      this.chunks.push(samples);
      this.queued += samples.length;
      while (this.queued > this.limit && this.chunks.length > 1) {
        const dropped = this.chunks.shift().length - this.at;
        this.queued -= dropped;
        this.gone += dropped;
        this.at = 0;
      }
    }

    fill(left, right) {
      for (let i = 0; i < left.length; i++) {
        const chunk = this.chunks[0];
        if (!chunk) {
          left[i] = 0;
          right[i] = 0;
          continue;
        }
        left[i] = chunk[this.at];
        right[i] = chunk[this.at + 1];
        this.at += 2;
        this.queued -= 2;
        this.gone += 2;
        if (this.at >= chunk.length) {
          this.chunks.shift();
          this.at = 0;
        }
      }
    }

    // What the worker hears back: frames gone so far, and frames waiting.
    level() { return { gone: this.gone / 2, queued: this.queued / 2 }; }
  }

  // Runs in the audio thread: the worker's samples come straight to it over `port`.
  function samplesProcessor() {
    registerProcessor("sneaky-samples", class extends AudioWorkletProcessor {
      constructor(options) {
        super();
        this.queue = new SampleQueue(options.processorOptions.limit);
        this.calls = 0;
        this.port.onmessage = (event) => {
          this.samples = event.data;
          this.samples.onmessage = (message) => this.queue.add(message.data);
        };
      }

      // Its level every 4 blocks of 128 frames (about 11 ms at 44.1 kHz).
      process(inputs, outputs) {
        this.queue.fill(outputs[0][0], outputs[0][1]);
        if (this.samples && ++this.calls % 4 === 0) this.samples.postMessage(this.queue.level());
        return true;
      }
    });
  }

  // The page's output for the worker's sound: an audio worklet where the page may have one (a
  // secure page), else a script processor on the page. It tells the worker its rate while it
  // plays, and 0 while it does not (before the first tap, a hidden tab).
  const playSamples = (port, tell) => {
    const limit = Math.round(0.25 * audioContext.sampleRate) * 2;
    const report = (ready) => () => tell(ready && audioContext.state === "running"
      ? audioContext.sampleRate : 0);
    if (audioContext.audioWorklet && typeof AudioWorkletNode !== "undefined") {
      const source = SampleQueue.toString() + "\n(" + samplesProcessor.toString() + ")();\n";
      const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
      return audioContext.audioWorklet.addModule(url).then(() => {
        const node = new AudioWorkletNode(audioContext, "sneaky-samples", {
          numberOfInputs: 0, outputChannelCount: [2], processorOptions: { limit } });
        node.connect(audioContext.destination);
        node.port.postMessage(port, [port]);
        audioContext.onstatechange = report(true);
        report(true)();
      });
    }
    const queue = new SampleQueue(limit);
    port.onmessage = (message) => queue.add(message.data);
    const node = audioContext.createScriptProcessor(1024, 0, 2);
    node.onaudioprocess = (event) => {
      const output = event.outputBuffer;
      queue.fill(output.getChannelData(0), output.getChannelData(1));
      port.postMessage(queue.level());
    };
    node.connect(audioContext.destination);
    audioContext.onstatechange = report(true);
    report(true)();
    return Promise.resolve();
  };

  // Sound starts at the first tap or key, and stops while the tab is hidden (wherever the game
  // runs: on the page, SDL's audio plays through the same context).
  const followTaps = () => {
    let unlocked = false;
    const unlock = () => {
      unlocked = true;
      if (!document.hidden) audioContext.resume();
    };
    for (const type of ["pointerdown", "pointerup", "touchend", "mousedown", "keydown"]) {
      document.addEventListener(type, unlock, { capture: true });
    }
    document.addEventListener("visibilitychange", () => {
      if (document.hidden) audioContext.suspend();
      else if (unlocked) audioContext.resume();
    });
  };

  // The game's data file, read as it comes for the loading bar.
  const fetchData = (url, size) => fetch(url).then((response) => {
    if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
    if (!response.body || !size) return response.arrayBuffer();
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    const read = () => reader.read().then((part) => {
      if (part.done) {
        const whole = new Uint8Array(received);
        let at = 0;
        for (const chunk of parts) {
          whole.set(chunk, at);
          at += chunk.length;
        }
        return whole.buffer;
      }
      parts.push(part.value);
      received += part.value.length;
      progress(received / size);
      return read();
    });
    return read();
  });

  // Made before the game's files are in, so that the worker starts meanwhile; it waits for its
  // start message (the page's events before it have no game to go to) and reads the game's
  // script then.
  function workerBootstrap() {
    onmessage = (event) => {
      const start = event.data;
      if (start.type !== "start") return;
      onmessage = null;
      self.Module = {
        sneakyStart: start,
        locateFile: (name) => start.files[name] || name,
        getPreloadedPackage: () => start.data,
        instantiateWasm: (imports, ready) => {
          WebAssembly.instantiate(start.wasm, imports)
            .then((instance) => ready(instance, start.wasm))
            .catch((error) => console.error("sneaky-snack: the game's code: " + error));
          return {};
        },
      };
      importScripts(start.files["sneaky-snack.js"]);
    };
  }

  // A page whose policy refuses a worker made from the page's own script runs the game itself.
  const newWorker = () => {
    const source = "(" + workerBootstrap.toString() + ")();\n";
    try {
      return new Worker(URL.createObjectURL(new Blob([source], { type: "text/javascript" })));
    } catch (error) {
      return null;
    }
  };

  const runInWorker = (worker) => {
    window.sneakyPage.worker = worker;
    const post = (message) => worker.postMessage(message);
    const files = {};
    for (const name in sneakyFiles) files[name] = new URL(sneakyFiles[name], page).href;
    files["sneaky-snack.js"] = new URL(sneakyGameScript, page).href;
    // The page's preloads of both files are taken here, so each comes once.
    const wasmResponse = fetch(files["sneaky-snack.wasm"]);
    const wasm = WebAssembly.compileStreaming ? WebAssembly.compileStreaming(wasmResponse)
      : wasmResponse.then((response) => response.arrayBuffer()).then(WebAssembly.compile);
    const data = fetchData(files["sneaky-snack.data"], sneakySizes["sneaky-snack.data"]);
    const scriptText = script === null ? null
      : script.catch((error) => { dropScript(error.message); return null; });
    const sound = audioContext ? new MessageChannel() : null;

    worker.onmessage = (event) => {
      const message = event.data;
      if (message.type === "console") console[message.level](message.text);
      else if (message.type === "loaded") loaded();
      else if (message.type === "textbox") textBox[message.call](...message.args);
    };
    worker.onerror = (event) => console.error("sneaky-snack: " + event.message);
    deliver = (text) => post({ type: "text", text });

    const size = () => ({ type: "resize", width: Math.round(canvas.clientWidth),
                          height: Math.round(canvas.clientHeight) });
    addEventListener("resize", () => post(size()));
    document.addEventListener("visibilitychange", () => post({ type: "visible",
                                                               visible: !document.hidden }));
    addEventListener("focus", () => post({ type: "focused", focused: true }));
    addEventListener("blur", () => post({ type: "focused", focused: false }));
    const pointer = (press) => (event) => {
      if (event.pointerType !== "touch" && press !== "move" && event.button !== 0) return;
      const area = canvas.getBoundingClientRect();
      const x = event.clientX - area.left, y = event.clientY - area.top;
      post(event.pointerType === "touch"
        ? { type: "pointer", press, touch: true, id: event.pointerId, x: x / area.width,
            y: y / area.height }
        : { type: "pointer", press, touch: false, id: 0, x, y });
    };
    canvas.addEventListener("pointerdown", (event) => {
      canvas.setPointerCapture(event.pointerId);
      pointer("down")(event);
    });
    canvas.addEventListener("pointermove", pointer("move"));
    canvas.addEventListener("pointerup", pointer("up"));
    canvas.addEventListener("pointercancel", pointer("up"));
    // As SDL counts a wheel's notches.
    canvas.addEventListener("wheel", (event) => {
      const perNotch = event.deltaMode === 0 ? 100 : event.deltaMode === 1 ? 3 : 1 / 80;
      post({ type: "wheel", notches: -event.deltaY / perNotch });
    });

    Promise.all([wasm, data, leaderboard, scriptText]).then((loadedParts) => {
      const offscreen = canvas.transferControlToOffscreen();
      const transfer = [offscreen, loadedParts[1]];
      if (sound) transfer.push(sound.port1);
      worker.postMessage({
        type: "start", files, wasm: loadedParts[0], data: loadedParts[1], args,
        origin: page.origin, leaderboard: loadedParts[2], inputScript,
        scriptText: loadedParts[3], canvas: offscreen, width: size().width,
        height: size().height, audio: sound ? sound.port1 : null,
        recordFrames: Array.isArray(window.sneakyFrames),
      }, transfer);
      if (sound) {
        playSamples(sound.port2, (rate) => post({ type: "audio", rate }))
          .catch((error) => console.error("sneaky-snack: no sound: " + error));
      }
    }).catch((error) => console.error("sneaky-snack: the game could not load: " + error.message));
  };

  const runOnPage = () => {
    const game = document.createElement("script");
    game.async = true;
    game.src = sneakyGameScript;
    document.body.appendChild(game);
  };

  const offscreen2d = () => {
    if (typeof Worker === "undefined" || typeof OffscreenCanvas === "undefined" ||
        !canvas.transferControlToOffscreen) return false;
    try {
      return new OffscreenCanvas(1, 1).getContext("2d") !== null;
    } catch (error) {
      return false;
    }
  };

  window.sneakyPage = {
    args, inputScript, leaderboard, script, dropScript, textBox, audioContext, progress, loaded,
    webglInSoftware,
  };
  if (audioContext) followTaps();
  const worker = page.searchParams.get("worker") !== "0" && offscreen2d() ? newWorker() : null;
  if (worker) runInWorker(worker);
  else runOnPage();
})();
