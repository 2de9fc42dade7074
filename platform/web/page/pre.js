// The game module's side of the page, run inside the module before it starts (emcc --pre-js).
// On the page itself (the page's script, page.js, found no worker with an offscreen canvas) it
// takes what page.js made ready: the runner's options, the leaderboard's address and codes, the
// input script, the loading bar, the text box, the audio context. In a worker, page.js posts the
// same in its start message, and the page's events come as messages after it.
(() => {
  // The leaderboard's address and codes, and the input script under its own path, which the
  // messages name. The page's own origin serves the leaderboard at /lb/; the site's
  // leaderboard.json (as a data directory's: webURL, publicCode, privateCode) names the board and
  // may point elsewhere.
  const applySettings = (origin, settings) => {
    ENV.SNEAKY_LEADERBOARD_URL = origin + "/lb/";
    const names = { webURL: "URL", publicCode: "PUBLIC_CODE", privateCode: "PRIVATE_CODE" };
    for (const key in names) {
      if (typeof settings[key] === "string") ENV["SNEAKY_LEADERBOARD_" + names[key]] = settings[key];
    }
  };
  const writeScript = (path, text) => {
    FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
    FS.writeFile(path, text);
  };
  Module.preRun = Module.preRun || [];

  if (typeof document !== "undefined") {
    const page = window.sneakyPage;
    // Every log line of the game, in the desktop runner's "[f<frame> t<time>] text".
    Module.print = (text) => console.log(text);
    Module.printErr = (text) => console.log(text);
    Module.setStatus = (status) => {
      const done = status.match(/\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/);
      if (done) page.progress(done[1] / done[2]);
      if (status === "") page.loaded();
    };
    Module.arguments = page.args;
    Module.sneakyTextBox = page.textBox;
    // SDL's audio takes the page's context, and resumes it at the first tap as SDL's own would.
    if (page.audioContext) {
      Module.SDL2 = Module.SDL2 || {};
      Module.SDL2.audioContext = page.audioContext;
      autoResumeAudioContext(page.audioContext);
    }
    Module.preRun.push(() => {
      if (page.webglInSoftware()) ENV.SDL_RENDER_DRIVER = "software";
      addRunDependency("leaderboard.json");
      page.leaderboard.then((settings) => applySettings(location.origin, settings))
        .finally(() => removeRunDependency("leaderboard.json"));
      if (page.script === null) return;
      addRunDependency("input");
      page.script.then((text) => writeScript(page.inputScript, text))
        .catch((error) => page.dropScript(error.message))
        .finally(() => removeRunDependency("input"));
    });
    return;
  }

  // In the worker: the start message's options (the worker's bootstrap in page.js keeps it).
  const start = Module.sneakyStart;
  const post = (message, transfer) => postMessage(message, transfer || []);
  // The console of a worker is not the page's: the game's lines and errors go to the page's.
  for (const level of ["log", "info", "warn", "error"]) {
    console[level] = (...parts) => post({ type: "console", level, text: parts.join(" ") });
  }
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.log(text);
  Module.setStatus = (status) => { if (status === "") post({ type: "loaded" }); };
  Module.arguments = start.args;
  Module.sneakyCanvas = start.canvas;
  Module.preRun.push(() => {
    // SDL's browser video driver needs the page; the screenless one keeps a window surface that
    // the game puts on the offscreen canvas itself.
    ENV.SDL_VIDEODRIVER = "dummy";
    ENV.SDL_RENDER_DRIVER = "software";
    applySettings(start.origin, start.leaderboard);
    if (start.scriptText !== null) writeScript(start.inputScript, start.scriptText);
  });

  // The text box lies on the page: its changes come as messages and queue here, so that a quick
  // Enter never loses the text typed in the same frame.
  const changes = [];
  Module.sneakyTextBox = {
    show(...place) {
      changes.length = 0;
      post({ type: "textbox", call: "show", args: place });
    },
    hide() {
      changes.length = 0;
      post({ type: "textbox", call: "hide", args: [] });
    },
    take() { return changes.length ? changes.shift() : null; },
    set(text) { post({ type: "textbox", call: "set", args: [text] }); },
    move(...place) { post({ type: "textbox", call: "move", args: place }); },
    fields(list) { post({ type: "textbox", call: "fields", args: [list] }); },
  };

  // The page's output plays what the mixer makes (platform/web/src/PageAudioDevice.cpp); its rate
  // is 0 while it plays nothing. It tells the frames that left its queue so far (played or
  // dropped) and the frames waiting in it.
  if (start.audio) {
    Module.sneakyAudio = {
      rate: 0,
      gone: 0,
      queued: 0,
      play(samples) { start.audio.postMessage(samples, [samples.buffer]); },
    };
    start.audio.onmessage = (message) => {
      Module.sneakyAudio.gone = message.data.gone;
      Module.sneakyAudio.queued = message.data.queued;
    };
  }

  // For the web bench (bench/web): the game's frames and the time they took, as the page's own
  // frames are recorded there.
  if (start.recordFrames && typeof requestAnimationFrame === "function") {
    self.sneakyFrames = [];
    self.sneakyFrameMs = 0;
    const request = requestAnimationFrame;
    self.requestAnimationFrame = (frame) => request((time) => {
      self.sneakyFrames.push(time);
      const begun = performance.now();
      frame(time);
      self.sneakyFrameMs += performance.now() - begun;
    });
  }

  // The page's events wait for the game's window (platform/web/src/PageEvents.cpp); its size is
  // the last one the page sent.
  let listening = false;
  let size = [start.width, start.height];
  // A canvas given its size again is cleared, with no new size to make the game draw it again.
  const resize = () => {
    const canvas = Module.sneakyCanvas;
    if (canvas.width === size[0] && canvas.height === size[1]) return;
    canvas.width = size[0];
    canvas.height = size[1];
    _sneaky_page_resize(size[0], size[1]);
  };
  Module.sneakyListen = () => {
    listening = true;
    resize();
  };
  const presses = { down: 0, move: 1, up: 2 };
  const handlers = {
    pointer: (message) => _sneaky_page_pointer(presses[message.press], message.touch ? 1 : 0,
                                               message.id, message.x, message.y),
    wheel: (message) => _sneaky_page_wheel(message.notches),
    visible: (message) => _sneaky_page_visible(message.visible ? 1 : 0),
    focused: (message) => _sneaky_page_focused(message.focused ? 1 : 0),
    resize: (message) => {
      size = [message.width, message.height];
      resize();
    },
  };
  onmessage = (event) => {
    const message = event.data;
    if (message.type === "text") {
      changes.push(message.text);
    } else if (message.type === "audio") {
      if (Module.sneakyAudio) Module.sneakyAudio.rate = message.rate;
    } else if (message.type === "resize" && !listening) {
      size = [message.width, message.height];
    } else if (listening && handlers[message.type]) {
      handlers[message.type](message);
    }
  };
})();
