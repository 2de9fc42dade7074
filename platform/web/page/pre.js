// The page's side of the game, run inside the game's module before it starts (emcc --pre-js):
// the runner's options from the address, the loading bar, log lines to the console, the
// leaderboard's address and codes, and the text box the soft keyboard types into.
(() => {
  const page = new URL(location.href);

  // Dragging the paw must never scroll, zoom or select the page.
  const still = (event) => {
    if (event.target !== textBox()) event.preventDefault();
  };
  for (const type of ["touchmove", "gesturestart", "dblclick", "contextmenu", "selectstart"]) {
    document.addEventListener(type, still, { passive: false });
  }
  document.addEventListener("wheel", (event) => { if (event.ctrlKey) event.preventDefault(); },
                            { passive: false });

  // Every log line of the game, in the desktop runner's "[f<frame> t<time>] text".
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.log(text);

  Module.setStatus = (status) => {
    const loading = document.getElementById("loading");
    if (!loading) return;
    const done = status.match(/\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/);
    if (done) {
      loading.querySelector(".fill").style.width = (100 * done[1] / done[2]) + "%";
    }
    if (status === "") loading.style.display = "none";
  };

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
  Module.arguments = args;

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

  // SDL's audio takes the page's context when there is one: made now, it costs its tens of
  // milliseconds while the game's code compiles rather than before the first frame. It resumes
  // at the first tap, as SDL's own would.
  if (typeof AudioContext !== "undefined") {
    Module.SDL2 = Module.SDL2 || {};
    Module.SDL2.audioContext = new AudioContext();
    autoResumeAudioContext(Module.SDL2.audioContext);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    if (webglInSoftware()) ENV.SDL_RENDER_DRIVER = "software";
    // The page's own origin serves the leaderboard at /lb/; the site's leaderboard.json (as a
    // data directory's: webURL, publicCode, privateCode) names the board and may point elsewhere.
    ENV.SNEAKY_LEADERBOARD_URL = page.origin + "/lb/";
    addRunDependency("leaderboard.json");
    leaderboard.then((settings) => {
      const names = { webURL: "URL", publicCode: "PUBLIC_CODE", privateCode: "PRIVATE_CODE" };
      for (const key in names) {
        if (typeof settings[key] === "string") ENV["SNEAKY_LEADERBOARD_" + names[key]] = settings[key];
      }
    }).finally(() => removeRunDependency("leaderboard.json"));

    if (script === null) return;
    addRunDependency("input");
    script.then((text) => {
      FS.mkdirTree(inputScript.substring(0, inputScript.lastIndexOf("/")));
      FS.writeFile(inputScript, text);
    })
      .catch((error) => dropScript(error.message))
      .finally(() => removeRunDependency("input"));
  });

  // The box over the focused input field (platform/web/src/WebTextInput.cpp). Its changes are
  // queued so that a quick Enter never loses the text typed in the same frame.
  function textBox() { return document.getElementById("textbox"); }
  const changes = [];
  const box = textBox();
  box.addEventListener("input", () => changes.push(box.value));
  box.addEventListener("keydown", (event) => {
    event.stopPropagation();
    if (event.key === "Enter") {
      event.preventDefault();
      changes.push("\n");
    }
  });
  // The 16:9 picture inside the canvas, in page pixels, where the game draws it.
  const picture = () => {
    const area = Module.canvas.getBoundingClientRect();
    const scale = Math.min(area.width / 16, area.height / 9);
    const width = 16 * scale, height = 9 * scale;
    return { x: area.left + (area.width - width) / 2, y: area.top + (area.height - height) / 2,
             width, height };
  };
  Module.sneakyTextBox = {
    show(left, top, width, height, text, limit) {
      const on = picture();
      box.style.left = on.x + left * on.width + "px";
      box.style.top = on.y + top * on.height + "px";
      box.style.width = width * on.width + "px";
      box.style.height = height * on.height + "px";
      box.style.fontSize = 0.55 * height * on.height + "px";
      box.value = text;
      if (limit > 0) box.maxLength = limit; else box.removeAttribute("maxlength");
      box.style.display = "block";
      changes.length = 0;
      box.focus();
    },
    hide() {
      box.style.display = "none";
      box.blur();
      changes.length = 0;
    },
    take() { return changes.length ? changes.shift() : null; },
    set(text) { box.value = text; },
  };
})();
