// What the browser test and the web benchmark share: a leaderboard-server serving a copy of the
// built page, Debian's Chromium driven headless, and the game's pages with their console lines.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "../..");
// The board the shipped HighScores.json names, so the page needs only its own origin.
const shippedBoard = "Rq4TnWb8LsYe2KvHc7ZmPa5GdJx1Uf9NoBi3QwEt6Sy0:9d2b7a41c6e03f58b1d94ace";
const publicCode = shippedBoard.split(":")[1];
const dataDirectory = "/libsdl/SneakySnackTeam/SneakySnack";

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A scratch folder with a copy of build-web/site/ and the given extra files (scripts for
// ?input=), served with a SQLite board by build/leaderboard-server on a free loopback port.
async function startServer(extraFiles = {}) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "sneaky-web-"));
  const site = path.join(scratch, "site");
  fs.cpSync(path.join(root, "build-web", "site"), site, { recursive: true });
  // The shipped settings' board, whatever scripts/run --web left in the site.
  fs.writeFileSync(path.join(site, "leaderboard.json"), "{}\n");
  for (const [name, text] of Object.entries(extraFiles)) fs.writeFileSync(path.join(site, name), text);
  const portFile = path.join(scratch, "port");
  const log = fs.openSync(path.join(scratch, "server.log"), "w");
  const server = spawn(path.join(root, "build", "leaderboard-server"),
    ["--listen", "127.0.0.1:0", "--port-file", portFile, "--store",
     "sqlite:" + path.join(scratch, "lb.sqlite3"), "--board", shippedBoard, "--site", site],
    { stdio: ["ignore", "ignore", log] });
  for (let i = 0; i < 200 && !(fs.existsSync(portFile) && fs.readFileSync(portFile, "utf8").trim()); i++) {
    if (server.exitCode !== null) break;
    await sleep(50);
  }
  const port = fs.existsSync(portFile) ? fs.readFileSync(portFile, "utf8").trim() : "";
  if (!port) {
    server.kill();
    throw new Error("leaderboard-server did not start: " +
                    fs.readFileSync(path.join(scratch, "server.log"), "utf8"));
  }
  return {
    url: "http://127.0.0.1:" + port + "/",
    get: (pathname) => new Promise((resolve, reject) => {
      http.get("http://127.0.0.1:" + port + pathname, (response) => {
        let body = "";
        response.on("data", (chunk) => { body += chunk; });
        response.on("end", () => resolve({ status: response.statusCode, body }));
      }).on("error", reject);
    }),
    // Points the page at another leaderboard from the next load on.
    setLeaderboard: (webURL) => {
      fs.writeFileSync(path.join(site, "leaderboard.json"), JSON.stringify({ webURL }) + "\n");
    },
    stop: () => {
      server.kill();
      fs.rmSync(scratch, { recursive: true, force: true });
    },
  };
}

// Chromium's sandbox refuses to run as root; anyone else keeps it.
function launchBrowser() {
  const args = ["--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
}

// A page of the game in `context` (a fresh one has empty IndexedDB), with every console line
// kept; `lines` are the game's log lines, `errors` the console's errors.
async function openGame(context, url, { touch = false } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 720, hasTouch: touch });
  const game = { page, lines: [], errors: [] };
  page.on("console", (message) => {
    if (message.type() === "error") game.errors.push(message.text());
    else game.lines.push(message.text());
  });
  page.on("pageerror", (error) => game.errors.push(String(error)));
  await page.goto(url);
  return game;
}

async function waitForLine(game, text, timeoutMs = 20000) {
  const start = Date.now();
  while (Date.now() - start < timeoutMs) {
    const line = game.lines.find((entry) => entry.includes("] " + text));
    if (line) return line;
    await sleep(50);
  }
  throw new Error("no log line \"" + text + "\" within " + timeoutMs + " ms; errors: " +
                  JSON.stringify(game.errors));
}

// The colour of one page pixel, from a 1 x 1 screenshot: a single pixel's PNG row is its bytes
// whatever the row filter.
async function pixelAt(page, x, y) {
  const png = Buffer.from(await page.screenshot({
    clip: { x, y, width: 1, height: 1 },
    captureBeyondViewport: false,  // which would resize the page, and clear the canvas
  }));
  let at = 8;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString("ascii", at + 4, at + 8);
    if (type === "IDAT") data.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const row = zlib.inflateSync(Buffer.concat(data));
  return [row[1], row[2], row[3]];
}

// A saved file as the page's IndexedDB holds it, or null.
function savedFile(page, name) {
  return page.evaluate((directory, file) => new Promise((resolve) => {
    const open = indexedDB.open(directory);
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(null);
      const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get(directory + "/" + file);
      get.onerror = () => resolve(null);
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
    };
  }), dataDirectory, name);
}

// A saved file, parsed, once `ready` holds for it: the write-back to IndexedDB follows a save
// by the time the browser takes to store what changed (the made pictures included); the last
// one read when `timeoutMs` passes first.
async function savedWhen(page, name, ready, timeoutMs = 5000) {
  const start = Date.now();
  for (;;) {
    const text = await savedFile(page, name);
    const saved = text === null ? null : JSON.parse(text);
    if ((saved !== null && ready(saved)) || Date.now() - start > timeoutMs) return saved;
    await sleep(50);
  }
}

// A touch drag from one page point to another, in steps a finger would take.
async function touchDrag(page, from, to, steps = 12) {
  await page.touchscreen.touchStart(from[0], from[1]);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * i / steps,
                                     from[1] + (to[1] - from[1]) * i / steps);
    await sleep(30);
  }
}

module.exports = {
  root, publicCode, sleep, startServer, launchBrowser, openGame, waitForLine, pixelAt, savedFile,
  savedWhen, touchDrag,
};
