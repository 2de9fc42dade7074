// The web build's figures in headless Chromium on loopback (bench/web/measure runs it), one line
// per aim: what the page loads (as sent, gzip); navigation to the menu's first drawn frame, on a
// first visit and on a return visit that finds its made sounds and pictures kept in IndexedDB;
// main-thread time per second of a classroom game (beside it the game's own time in its worker,
// and the page's time when the game runs on the page itself); the game's frames of that game,
// wherever it runs; and the longest frame
// of one menu script that opens and closes the scoreboard, run against a board that answers at
// once and against one that holds every answer for 2 s. Beside the classroom, measured as it is,
// the browser's own floor: a page of ours whose frame loop does nothing, and the same loop
// putting a picture on a canvas of the game's size each frame, whole and a label's size of it.
// Prints figures only.
"use strict";

const http = require("http");
const web = require("../../tests/web/WebPage");

const seconds = Number(process.argv[2] || 60);

// Every frame's start in page time, from the first frame on; installed before the game loads.
// A game in a worker records its own frames there (platform/web/page/pre.js), and the page's
// loop stops: the page would not run one otherwise.
function recordFrames() {
  window.sneakyFrames = [];
  const tick = (time) => {
    if (window.sneakyPage && window.sneakyPage.worker) return;
    window.sneakyFrames.push(time);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  const log = console.log;
  console.log = (...args) => {
    // The frame after the one that built the menu is the menu on screen.
    if (window.sneakyMenuShown === undefined && String(args[0]).includes("] Loading scene 0")) {
      window.sneakyMenuShown = null;
      requestAnimationFrame((time) => { window.sneakyMenuShown = time; });
    }
    log.apply(console, args);
  };
}

function frameFigures(times) {
  const gaps = times.slice(1).map((time, i) => time - times[i]);
  const span = (times[times.length - 1] - times[0]) / 1000;
  return {
    fps: gaps.length / span,
    longest: Math.max(...gaps),
    over33: gaps.filter((gap) => gap > 33.4).length,
  };
}

async function menuShown(page) {
  await page.waitForFunction(() => window.sneakyMenuShown, { timeout: 30000 });
  return page.evaluate(() => window.sneakyMenuShown);
}

// The first visit in a fresh profile, then a reload once the visit's made sounds and pictures
// are written back to IndexedDB; the return visit may keep the content-hashed files, as a
// browser does.
async function loadFigures(browser, server) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  let bytes = 0;
  cdp.on("Network.loadingFinished", (event) => { bytes += event.encodedDataLength; });
  // A worker's requests (the game's script, the game's own requests) are its own target's.
  const countWorker = (worker) => {
    worker.client.on("Network.loadingFinished", (event) => {
      bytes += Math.max(0, event.encodedDataLength);
    });
    worker.client.send("Network.enable")
      .then(() => worker.client.send("Network.setCacheDisabled", { cacheDisabled: true }))
      .catch(() => {});
  };
  page.on("workercreated", countWorker);
  await page.evaluateOnNewDocument(recordFrames);
  await page.goto(server.url);
  const first = await menuShown(page);
  await web.sleep(3000);  // the banner's request and the ads' are part of what the page loads
  const loaded = bytes;
  page.off("workercreated", countWorker);
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: false });
  await page.reload();
  const again = await menuShown(page);
  await context.close();
  return { bytes: loaded, first, again };
}

// The game's frames where they run: the worker's (with the time its frames took there), or the
// page's.
async function gameFrames(page) {
  const worker = page.workers()[0];
  if (!worker) {
    return { times: await page.evaluate(() => window.sneakyFrames.slice()), workerMs: 0 };
  }
  const [times, workerMs] = await worker.evaluate(() => [self.sneakyFrames || [], self.sneakyFrameMs]);
  return { times, workerMs };
}

// Main-thread time (Chromium's TaskDuration) over `span` s of an expert's classroom game.
async function playFigures(browser, url, span) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  await page.evaluateOnNewDocument(recordFrames);
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  await page.goto(url);
  for (let waited = 0; (await gameFrames(page)).times.length <= 60; waited += 50) {
    if (waited > 30000) throw new Error("no frames at " + url);
    await web.sleep(50);
  }
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics
    .find((metric) => metric.name === "TaskDuration").value;
  const before = await busy();
  const start = await gameFrames(page);
  await web.sleep(span * 1000);
  const after = await busy();
  const end = await gameFrames(page);
  await context.close();
  return { mainThreadMsPerSecond: (after - before) * 1000 / span,
           workerMsPerSecond: (end.workerMs - start.workerMs) / span,
           ...frameFigures(end.times.slice(start.times.length)) };
}

// A full-window canvas as the game's (opaque, desynchronized), and a frame loop that does nothing or, given ?put=WxH, puts
// that much of a picture on the canvas each frame, as the game does with the parts it drew.
const floorPage = `<!doctype html>
<html><head><meta charset="utf-8"><style>
  html, body { margin: 0; width: 100%; height: 100%; overflow: hidden; background: #000; }
  canvas { position: fixed; left: 0; top: 0; width: 100vw; height: 100vh; display: block; }
</style></head><body><canvas></canvas><script>
  const canvas = document.querySelector("canvas");
  canvas.width = innerWidth;
  canvas.height = innerHeight;
  const put = new URL(location.href).searchParams.get("put");
  const [width, height] = put ? put.split("x").map(Number) : [0, 0];
  const context = canvas.getContext("2d", { alpha: false, desynchronized: true });
  const image = new ImageData(canvas.width, canvas.height);
  let frame = 0;
  const loop = () => {
    if (put) {
      image.data[0] = frame++ % 256;
      context.putImageData(image, 0, 0, 0, 0, width, height);
    }
    requestAnimationFrame(loop);
  };
  requestAnimationFrame(loop);
</script></body></html>
`;

// A leaderboard that answers each request after 2 s, so that requests stay in flight.
function slowBoard() {
  return new Promise((resolve) => {
    const board = http.createServer((request, response) => {
      setTimeout(() => {
        response.writeHead(200, { "Access-Control-Allow-Origin": "*", "Content-Type": "text/plain" });
        response.end("");
      }, 2000);
    });
    board.listen(0, "127.0.0.1", () => resolve(board));
  });
}

// The scoreboard opens and closes eight times; each opening asks the board for the top ten.
const scoreboardScript = Array.from({ length: 16 }, (_, i) => (1 + i * 1.2) + " click " +
  (i % 2 === 0 ? "OpenScoreboardPanelButton" : "CloseScoreboardPanel") + "\n").join("");

(async () => {
  const server = await web.startServer({ "scores.txt": scoreboardScript, "floor.html": floorPage });
  const browser = await web.launchBrowser();
  const load = await loadFigures(browser, server);
  console.log("everything the page loads, as sent (gzip): " + (load.bytes / 1e6).toFixed(2) + " MB");
  console.log("navigation to the menu's first drawn frame: " + load.first.toFixed(0) +
              " ms on a first visit, " + load.again.toFixed(0) + " ms on a return visit");

  const play = await playFigures(browser, server.url + "?scene=1&autoplay=expert&seed=1", seconds);
  console.log("main-thread time per second of play, classroom: " +
              play.mainThreadMsPerSecond.toFixed(1) + " ms");
  console.log("  the game's frames in its worker, per second of that play: " +
              play.workerMsPerSecond.toFixed(1) + " ms (moved off the main thread, not gone)");
  console.log("a " + seconds + " s game: " + play.fps.toFixed(1) + " frames a second, " +
              play.over33 + " frames over 33 ms, longest " + play.longest.toFixed(1) + " ms");
  const onPage = await playFigures(browser, server.url + "?scene=1&autoplay=expert&seed=1&worker=0",
                                   seconds);
  console.log("  the same game on the page itself (?worker=0, where a browser lacks a worker " +
              "with an offscreen canvas), main-thread time per second: " +
              onPage.mainThreadMsPerSecond.toFixed(1) + " ms");
  const floor = async (query) =>
    (await playFigures(browser, server.url + "floor.html" + query, seconds)).mainThreadMsPerSecond;
  console.log("the browser's floor, main-thread time per second: " +
              (await floor("")).toFixed(1) + " ms for a frame loop that does nothing, " +
              (await floor("?put=1280x720")).toFixed(1) + " ms putting a 1280 x 720 picture " +
              "on the canvas each frame, " + (await floor("?put=204x92")).toFixed(1) +
              " ms putting 204 x 92 of it");

  const board = await slowBoard();
  const quick = await playFigures(browser, server.url + "?input=scores.txt", 20);
  server.setLeaderboard("http://127.0.0.1:" + board.address().port + "/lb/");
  const held = await playFigures(browser, server.url + "?input=scores.txt", 20);
  console.log("a request in flight: longest frame " + held.longest.toFixed(1) +
              " ms with each answer held 2 s, " + quick.longest.toFixed(1) +
              " ms with answers at once (the same scoreboard script, 20 s)");
  board.close();
  await browser.close();
  server.stop();
})().catch((error) => {
  console.log("web benchmark could not run: " + error.stack);
  process.exit(1);
});
