// The web build in headless Chromium, served by leaderboard-server --site: the menu draws (from
// the game's worker, and on the page itself, letterboxed after a resize), a mouse click starts the
// story, a touch feeds the cat, a hidden tab pauses the game and its sound, a ranking game's best
// reaches the board, a reload keeps the saved data, the name field types through the page's text
// box, a tap on the name field focuses that box within the tap, the worker's sound stays a short
// lead ahead, and a bad input script is one console error at the menu. Prints "N passed, N failed".
"use strict";

const web = require("./WebPage");

// The classroom's camera shows 10 world units over the 720-pixel height, centred: the tray at
// (1.6, -2.1) and the cat's mouth at (-1.45, -0.85).
const toPage = (x, y) => [640 + 72 * x, 360 - 72 * y];
const tray = toPage(1.6, -2.1);
const mouth = toPage(-1.45, -0.85);

const scripts = {
  // Names the player, starts a ranking game and is caught holding the cake in sight.
  "rank.txt": "0.5 click OpenInputNamePanel\n1 click NameField\n1.2 type WebCat\n" +
              "1.5 click StartRankingMode\n2 down @Tray\n2.3 move 0.5 1.0\n",
  // With a saved name, Ranking starts the game at once instead of asking for one.
  "again.txt": "0.5 click OpenInputNamePanel\n",
  "bad.txt": "0.5 jump over the desk\n",
  // Focuses the name field, then plays with whatever was typed into it meanwhile.
  "name.txt": "0.5 click OpenInputNamePanel\n1 click NameField\n4 click StartRankingMode\n",
};

const tests = [];
const test = (name, body) => tests.push({ name, body });

// In a worker on an offscreen canvas where the browser has them, on the page itself where it
// has not (?worker=0 stands for such a browser).
test("the menu draws, from a worker and on the page itself", async ({ browser, server }) => {
  for (const { query, workers } of [{ query: "", workers: 1 }, { query: "?worker=0", workers: 0 }]) {
    const context = await browser.createBrowserContext();
    const game = await web.openGame(context, server.url + query);
    await web.waitForLine(game, "Banner loaded");
    const story = await web.pixelAt(game.page, 500, 255);
    const ground = await web.pixelAt(game.page, 120, 120);
    const where = query || "by default";
    if (!(story[0] > 200 && story[1] > 180 && story[2] < 160)) throw new Error(where + ": Story button is " + story);
    if (!(ground[0] > 200 && ground[1] > 200 && ground[2] > 160)) throw new Error(where + ": menu ground is " + ground);
    if (game.page.workers().length !== workers) throw new Error(where + ": " + game.page.workers().length + " workers");
    // A narrower window letterboxes the picture: bars above and below, the button moved and scaled.
    await game.page.setViewport({ width: 1000, height: 700 });
    const scale = 1000 / 1280;
    const top = (700 - 720 * scale) / 2;
    const start = Date.now();
    const resized = async () => {
      const bar = await web.pixelAt(game.page, 500, 20);
      const button = await web.pixelAt(game.page, Math.round(500 * scale), Math.round(top + 255 * scale));
      return bar.every((value) => value < 30) && button[0] > 200 && button[1] > 180 && button[2] < 160;
    };
    while (!(await resized())) {
      if (Date.now() - start > 5000) throw new Error(where + ": not letterboxed after a resize");
      await web.sleep(100);
    }
    if (game.errors.length) throw new Error(where + ": console errors: " + game.errors);
    await context.close();
  }
});

test("a mouse click on Story starts the story", async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  const game = await web.openGame(context, server.url);
  await web.waitForLine(game, "Banner loaded");
  await game.page.mouse.click(640, 255);
  await web.waitForLine(game, "Loading scene 1", 5000);
  if (game.errors.length) throw new Error("console errors: " + game.errors);
  await context.close();
});

test("a touch drag from the tray to the mouth eats", async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  const game = await web.openGame(context, server.url + "?scene=1", { touch: true });
  await web.waitForLine(game, "Banner loaded");
  await web.touchDrag(game.page, tray, mouth);
  await web.waitForLine(game, "Play eating sound", 5000);
  await game.page.touchscreen.touchEnd();
  if (game.errors.length) throw new Error("console errors: " + game.errors);
  await context.close();
});

// The page is not really hidden here (it would stop drawing): it says so, as a hidden tab's does.
test("a hidden tab pauses the classroom game and its sound", async ({ browser, server }) => {
  for (const query of ["?scene=1", "?scene=1&worker=0"]) {
    const context = await browser.createBrowserContext();
    const game = await web.openGame(context, server.url + query);
    await web.waitForLine(game, "Banner loaded");
    // The pause panel comes over the blackboard.
    const panel = async () => (await web.pixelAt(game.page, 640, 160)).every((value) => value > 220);
    if (await panel()) throw new Error(query + ": paused before the tab went hidden");
    await game.page.evaluate(() => {
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await game.page.waitForFunction(() => window.sneakyPage.audioContext.state === "suspended");
    const start = Date.now();
    while (!(await panel())) {
      if (Date.now() - start > 5000) throw new Error(query + ": no pause panel after the tab went hidden");
      await web.sleep(100);
    }
    if (game.errors.length) throw new Error(query + ": console errors: " + game.errors);
    await context.close();
  }
});

test("a ranking game's best reaches the board, and a reload keeps name, best and money",
     async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  const game = await web.openGame(context, server.url + "?input=rank.txt");
  await web.waitForLine(game, "Upload Successful", 40000);
  const board = await server.get("/lb/" + web.publicCode + "/pipe/0/10");
  if (!board.body.includes("WebCat|")) throw new Error("the board lacks WebCat: " + board.body);
  const saved = await web.savedWhen(game.page, "PlayerData.json",
                                    (player) => player.BestScore > 0 && player.Money > 0);
  if (saved === null || saved.Name !== "WebCat" || !(saved.BestScore > 0) || !(saved.Money > 0)) {
    throw new Error("saved after the game: " + JSON.stringify(saved));
  }

  game.lines.length = 0;
  await game.page.goto(server.url + "?input=again.txt");
  await web.waitForLine(game, "Loading scene 2", 10000);
  const reloaded = JSON.parse(await web.savedFile(game.page, "PlayerData.json"));
  for (const key of ["Name", "BestScore", "Money"]) {
    if (reloaded[key] !== saved[key]) throw new Error("after the reload: " + JSON.stringify(reloaded));
  }
  if (game.errors.length) throw new Error("console errors: " + game.errors);
  await context.close();
});

test("a bad input script is one console error, and the game goes on at the menu",
     async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  const game = await web.openGame(context, server.url + "?scene=2&input=bad.txt");
  await web.waitForLine(game, "Loading scene 0");
  await web.waitForLine(game, "Banner loaded");
  if (game.errors.length !== 1 || !game.errors[0].includes("bad.txt")) {
    throw new Error("console errors: " + JSON.stringify(game.errors));
  }
  await context.close();
});

// A character the game's font lacks (an emoji) leaves the field and the box, as on the desktop.
test("the focused name field takes typing through the page's text box", async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  const game = await web.openGame(context, server.url + "?input=name.txt");
  await web.waitForLine(game, "Banner loaded");
  await game.page.waitForFunction(() => document.activeElement === document.getElementById("textbox"));
  await game.page.keyboard.type("Pho");
  await game.page.keyboard.sendCharacter("\u{1F9C1}");
  await game.page.waitForFunction(() => document.getElementById("textbox").value === "Pho");
  await game.page.keyboard.type("ne");
  await game.page.keyboard.press("Backspace");
  await game.page.keyboard.type("y");
  await game.page.keyboard.press("Enter");
  await web.waitForLine(game, "Loading scene 2", 10000);
  const hidden = await game.page.evaluate(() => document.getElementById("textbox").style.display);
  if (hidden !== "none") throw new Error("the text box stays after Enter");
  const saved = await web.savedWhen(game.page, "PlayerData.json", (player) => player.Name === "Phony");
  if (saved === null || saved.Name !== "Phony") throw new Error("saved name " + JSON.stringify(saved));
  await context.close();
});

// A phone opens its soft keyboard only for a box focused within the tap itself: the page's box is
// focused by the time the tap's pointerup reaches the document, before the game has heard of it.
test("a tap on the name field focuses the page's text box within the tap, a tap beside it not",
     async ({ browser, server }) => {
  for (const query of ["", "?worker=0"]) {
    const where = query || "by default";
    const context = await browser.createBrowserContext();
    const game = await web.openGame(context, server.url + query, { touch: true });
    await web.waitForLine(game, "Banner loaded");
    // Ranking, with no saved name, opens the name panel with its field focused.
    await game.page.touchscreen.tap(640, 345);
    await game.page.waitForFunction(() => document.activeElement === document.getElementById("textbox"));
    // The box follows the field as its panel slides in.
    await web.sleep(1000);
    const field = await game.page.evaluate(() => {
      const area = document.getElementById("textbox").getBoundingClientRect();
      return { x: area.left + area.width / 2, y: area.top + area.height / 2, height: area.height };
    });
    await game.page.keyboard.press("Enter");
    await game.page.waitForFunction(() => document.getElementById("textbox").style.display === "none");
    // The game's own calls to the box wait while a tap is under way, so that only the page's
    // handler can have focused it by the time the tap's pointerup reaches the document.
    await game.page.evaluate(() => {
      window.focusedAtTaps = [];
      window.heldCalls = null;
      const box = document.getElementById("textbox");
      document.addEventListener("pointerup", () => window.focusedAtTaps.push(
        document.activeElement === box ? box.value : null));
      const hold = (call) => (...args) => window.heldCalls ? window.heldCalls.push(() => call(...args)) : call(...args);
      const page = window.sneakyPage;
      if (page.worker) page.worker.onmessage = hold(page.worker.onmessage);
      else page.textBox.show = hold(page.textBox.show);
    });
    await web.sleep(300);
    const taps = async () => game.page.evaluate(() => window.focusedAtTaps);
    const tap = async (x, y) => {
      await game.page.evaluate(() => { window.heldCalls = []; });
      await game.page.touchscreen.tap(x, y);
      await game.page.evaluate(() => {
        const calls = window.heldCalls;
        window.heldCalls = null;
        for (const call of calls) call();
      });
    };
    await tap(field.x, field.y - 2 * field.height);
    await web.sleep(500);
    const beside = await game.page.evaluate(() => [document.activeElement.id,
                                                   document.getElementById("textbox").style.display]);
    if (beside[0] === "textbox" || beside[1] !== "none") throw new Error(where + ": a tap beside the field: " + beside);
    await tap(field.x, field.y);
    // Past the wait for the game to take the focus too, the box stays.
    await web.sleep(1500);
    const focused = await game.page.evaluate(() => document.activeElement.id);
    await game.page.keyboard.type("Tapper");
    await game.page.keyboard.press("Enter");
    await game.page.waitForFunction(() => document.getElementById("textbox").style.display === "none");
    await web.sleep(300);
    // Tapped again, the box comes with the text the game's field holds.
    await tap(field.x, field.y);
    if (JSON.stringify(await taps()) !== '[null,"","Tapper"]' || focused !== "textbox") {
      throw new Error(where + ": the box at the taps " + JSON.stringify(await taps()) + ", then " + focused);
    }
    if (game.errors.length) throw new Error(where + ": console errors: " + game.errors);
    await context.close();
  }
});

// The worker mixes by the audio thread's own clock: the page's queue stays near its lead, never
// at its 0.25 s cap, and the sound keeps coming.
test("the sound the worker mixes stays a short lead ahead of the audio thread",
     async ({ browser, server }) => {
  const context = await browser.createBrowserContext();
  const game = await web.openGame(context, server.url + "?scene=1");
  await web.waitForLine(game, "Banner loaded");
  const worker = game.page.workers()[0];
  const level = () => worker.evaluate(() => [Module.sneakyAudio.rate, Module.sneakyAudio.gone,
                                             Module.sneakyAudio.queued, performance.now()]);
  await web.sleep(500);
  const first = await level();
  const queued = [];
  let last = first;
  for (let i = 0; i < 30; i++) {
    await web.sleep(100);
    last = await level();
    queued.push(last[2] / last[0]);
  }
  queued.sort((a, b) => a - b);
  const played = (last[1] - first[1]) / first[0];
  const elapsed = (last[3] - first[3]) / 1000;
  const median = queued[queued.length >> 1];
  if (!(first[0] > 0) || queued[queued.length - 1] > 0.12 || !(median > 0.02 && median < 0.1) ||
      played < 0.8 * elapsed) {
    throw new Error("queue " + queued.map((seconds) => seconds.toFixed(3)) + " s; played " +
                    played.toFixed(2) + " s of " + elapsed.toFixed(2) + " s");
  }
  if (game.errors.length) throw new Error("console errors: " + game.errors);
  await context.close();
});

(async () => {
  const server = await web.startServer(scripts);
  const browser = await web.launchBrowser();
  let passed = 0;
  let failed = 0;
  for (const { name, body } of tests) {
    try {
      await body({ browser, server });
      passed++;
      console.log("ok: " + name);
    } catch (error) {
      failed++;
      console.log("FAILED: " + name + ": " + error.message);
    }
  }
  await browser.close();
  server.stop();
  console.log("browser: " + passed + " passed, " + failed + " failed");
  process.exit(failed === 0 ? 0 : 1);
})().catch((error) => {
  console.log("browser test could not run: " + error.stack);
  process.exit(1);
});
