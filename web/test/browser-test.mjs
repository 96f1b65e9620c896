// The browser edition's test: serves build/web/site on 127.0.0.1, starts Debian's Chromium headless
// through puppeteer-core, plays the first steps by real clicks on the canvas, checks what the
// screenshots show, reloads and continues, and fails on any console error. It stops the server
// and the browser itself, whatever happens.
//
//   node web/test/browser-test.mjs SITE_DIR [--shots DIR] [--figures FILE] [--saves N] [--verbose]
//
// NODE_MODULES names the folder that holds puppeteer-core (scripts/web-test.sh installs it).
import { execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { serve } from "../serve.mjs";

const require = createRequire(resolve(process.env.NODE_MODULES || "node_modules") + "/");
const puppeteer = require("puppeteer-core");

const args = process.argv.slice(2);
const site = args[0];
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const shotsDir = option("--shots", "");
const figuresFile = option("--figures", "");
const savingTaps = Number(option("--saves", "20"));
const verbose = args.includes("--verbose");
// A phone held upright, at one CSS pixel per device pixel.
const VIEWPORT = { width: 540, height: 960, deviceScaleFactor: 1 };

const failures = [];
let checks = 0;
function check(ok, what) {
  checks++;
  if (!ok) failures.push(what);
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  return ok;
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitFor(page, what, predicate, timeoutMs) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await page.evaluate(predicate);
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

const scene = (page) => page.evaluate(() => window.tamarku && window.tamarku.scene());
const state = (page) => page.evaluate(() => window.tamarku.state());

// Until nothing moves for a few frames (the play script's "settle").
async function settle(page, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  let quiet = 0;
  while (quiet < 6) {
    const busy = await page.evaluate(() => window.tamarku.busy());
    quiet = busy === "" ? quiet + 1 : 0;
    if (Date.now() > until) throw new Error(`the game did not settle: ${busy}`);
    await sleep(50);
  }
}

// A real mouse click at a point of the canvas (CSS pixels from its top-left corner).
async function clickCanvas(page, x, y) {
  const box = await (await page.$("#canvas")).boundingBox();
  await page.mouse.click(box.x + x, box.y + y, { delay: 40 });
}

async function clickFound(page, what) {
  const found = await page.evaluate((w) => window.tamarku.find(w), what);
  if (!found || found.error) throw new Error(`${what}: ${found ? found.error : "the game is not running"}`);
  await clickCanvas(page, found.x, found.y);
}

async function clickFraction(page, fx, fy) {
  const box = await (await page.$("#canvas")).boundingBox();
  await clickCanvas(page, box.width * fx, box.height * fy);
}

// Colours of the screenshot at fractions of the canvas, read back through the page's own decoder.
async function screenshot(page, name, points) {
  const box = await (await page.$("#canvas")).boundingBox();
  const png = await page.screenshot({ clip: box, type: "png" });
  if (shotsDir) writeFileSync(join(shotsDir, `${name}.png`), png);
  return page.evaluate(async (data, points) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const at = (fx, fy) => {
      const x = Math.min(image.width - 1, Math.floor(fx * image.width));
      const y = Math.min(image.height - 1, Math.floor(fy * image.height));
      const i = (y * image.width + x) * 4;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    };
    const colours = new Set();
    for (let gy = 0; gy < 24; gy++) for (let gx = 0; gx < 24; gx++) colours.add(at((gx + 0.5) / 24, (gy + 0.5) / 24).join(","));
    return { distinct: colours.size, points: points.map(([fx, fy]) => at(fx, fy)) };
  }, Buffer.from(png).toString("base64"), points);
}

const near = (colour, expected, tolerance = 40) =>
  colour.every((c, i) => Math.abs(c - expected[i]) <= tolerance);

// Known points of two screens at the test's window (fractions of the canvas), with the colour
// drawn there and what it is.
const TITLE_POINTS = [
  [0.13, 0.45, [230, 230, 230], "the house ad's panel"],
  [0.56, 0.7, [52, 170, 220], "its NO button"],
  [0.1, 0.85, [128, 128, 128], "the title, dimmed behind it"],
];
const WALL_POINTS = [
  [0.5, 0.15, [0, 0, 0], "the top bar's band"],
  [0.5, 0.22, [250, 235, 210], "the wall"],
  [0.5, 0.45, [195, 130, 80], "the door"],
  [0.5, 0.75, [200, 150, 100], "the floor"],
];

async function checkScreen(page, name, points) {
  const shot = await screenshot(page, name, points.map(([x, y]) => [x, y]));
  check(shot.distinct >= 8, `${name}: drawn, not blank (${shot.distinct} colours in a 24 x 24 grid)`);
  points.forEach(([x, y, expected, what], i) => {
    const found = shot.points[i];
    check(near(found, expected), `${name}: ${what} at (${x}, ${y}) is near rgb(${expected}) (found rgb(${found}))`);
  });
}

// The full-screen button lies over the game here (the canvas fills the window): it must show, and
// cover nothing the player taps. `targets` are tamarku.find's names; "room" is the whole room view.
async function checkFullScreenButton(page, name, targets) {
  await sleep(600);  // the page asks the game for the button's place twice a second
  const button = await page.evaluate(() => {
    const element = document.getElementById("fullscreen");
    const r = element.getBoundingClientRect();
    return { shown: !element.hidden && getComputedStyle(element).display !== "none", left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  });
  if (!check(button.shown, `${name}: the full-screen button shows over the game`)) return;
  const canvas = await (await page.$("#canvas")).boundingBox();
  const at = async (what) => {
    const found = await page.evaluate((w) => window.tamarku.find(w), what);
    if (!found || found.error) throw new Error(`${what}: ${found ? found.error : "the game is not running"}`);
    return { x: canvas.x + found.x, y: canvas.y + found.y };
  };
  for (const what of targets) {
    let box;
    if (what === "room") {
      const [a, b] = [await at("room 0 0"), await at("room 1 1")];
      box = { left: Math.min(a.x, b.x), right: Math.max(a.x, b.x), top: Math.min(a.y, b.y), bottom: Math.max(a.y, b.y) };
    } else {
      const p = await at(what);
      box = { left: p.x, right: p.x, top: p.y, bottom: p.y };
    }
    const apart = box.right < button.left || box.left > button.right || box.bottom < button.top || box.top > button.bottom;
    check(apart, `${name}: the full-screen button (${button.left}, ${button.top} to ${button.right}, ${button.bottom}) is clear of ${what}`);
  }
}

async function run() {
  if (shotsDir) mkdirSync(shotsDir, { recursive: true });
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), "tamarku-chromium-"));
  let browser = null;
  const errors = [];
  try {
    const flags = [
      "--headless=new",
      "--enable-unsafe-swiftshader",
      "--use-angle=swiftshader",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
      "--no-first-run",
      "--mute-audio",
      `--user-data-dir=${profile}`,
    ];
    // Chromium refuses to start as root with its sandbox on.
    if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
    browser = await puppeteer.launch({ executablePath: chromiumPath(), args: flags, headless: false, defaultViewport: VIEWPORT, userDataDir: profile });
    const page = await browser.newPage();
    page.on("console", (message) => {
      if (message.type() === "error") errors.push(`console: ${message.text()}`);
      if (verbose) console.log(`  [page ${message.type()}] ${message.text()}`);
    });
    page.on("pageerror", (error) => errors.push(`page: ${error.message}`));
    page.on("requestfailed", (request) => errors.push(`request: ${request.url()} ${request.failure().errorText}`));
    page.on("response", (response) => {
      if (response.status() >= 400) errors.push(`response: ${response.status()} ${response.url()}`);
    });
    const transfer = {};
    page.on("response", async (response) => {
      if (!response.url().startsWith("http")) return;
      const name = new URL(response.url()).pathname.slice(1) || "index.html";
      const length = Number(response.headers()["content-length"] || 0);
      transfer[name] = length;
    });

    // --- First visit: the title, a new game, the opening story, the wall, a saving tap ---------
    await page.goto(url, { waitUntil: "load" });
    await waitFor(page, "the logo", () => window.tamarku && window.tamarku.scene() === "logo", 60000);
    await waitFor(page, "the title", () => window.tamarku.scene() === "title", 60000);
    // The frames of the title's first seconds, before any screenshot stalls the page.
    await sleep(3000);
    const titleFrames = await page.evaluate(() => window.tamarku.frames());
    await settle(page);
    await checkScreen(page, "title", TITLE_POINTS);
    const titleState = await state(page);
    check(titleState.scene === "title", `the state says the title runs (${titleState.scene})`);
    // The house ad asks first.
    const dialogs = titleState.dialogs || [];
    if (dialogs.length) {
      await clickFound(page, "button NO");
      await settle(page);
    }
    await checkFullScreenButton(page, "title", ["node info", "button START"]);
    await clickFound(page, "button START");
    await waitFor(page, "the play scene", () => window.tamarku.scene() === "game", 20000);
    await settle(page);
    // The opening story: a tap for each of its lines.
    for (let i = 0; i < 12 && (await state(page)).dialogs.some((d) => d.kind === "story"); i++) {
      await clickFraction(page, 0.5, 0.5);
      await settle(page);
    }
    const wall = await state(page);
    check(wall.scene === "game" && wall.back === 4, `the opening story ends on the first wall (back ${wall.back})`);
    await checkScreen(page, "wall", WALL_POINTS);
    await checkFullScreenButton(page, "wall", ["room", "arrow left", "arrow right", "button HINT"]);

    await clickFound(page, "arrow right");
    await settle(page);
    check((await state(page)).back === 5, `the right arrow turns to the next wall (back ${(await state(page)).back})`);
    await clickFound(page, "arrow left");
    await settle(page);

    // The low cabinet's three dials (red 7, green 2, blue 9): the last tap opens it, and saves.
    await clickFound(page, "room 0.2 0.3");
    await settle(page);
    for (const [x, taps] of [[0.32, 7], [0.5, 2], [0.68, 9]]) {
      for (let i = 0; i < taps; i++) {
        await clickFound(page, `room ${x} 0.56`);
        await sleep(30);
      }
    }
    await settle(page);
    await waitFor(page, "the save to be stored", () => window.tamarku.saveTimes().length > 0 && !window.tamarku.saving(), 10000);
    const opened = await state(page);
    check(opened.back === 29 && opened.flags.includes(1), `the dials open the cabinet (back ${opened.back}, flags ${JSON.stringify(opened.flags)})`);
    check((await page.evaluate(() => window.tamarku.saveTimes().length)) >= 1, "the opening is stored in IndexedDB");
    await screenshot(page, "cabinet", []);

    // --- The reload: CONTINUE, with the progress kept -----------------------------------------
    const before = await state(page);
    const firstVisit = {
      timings: await page.evaluate(() => window.tamarku.timings()),
      titleFrames,
      frames: await page.evaluate(() => window.tamarku.frames()),
      saves: await page.evaluate(() => window.tamarku.saveTimes()),
    };
    await page.reload({ waitUntil: "load" });
    await waitFor(page, "the title after the reload", () => window.tamarku && window.tamarku.scene() === "title", 60000);
    await settle(page);
    if (((await state(page)).dialogs || []).length) {
      await clickFound(page, "button NO");
      await settle(page);
    }
    const cont = await page.evaluate(() => window.tamarku.find("button CONTINUE"));
    check(cont && !cont.error, `the title offers CONTINUE after the reload${cont && cont.error ? ": " + cont.error : ""}`);

    // Saving taps to time: the information layer's tap-picture switch, a setting.
    await clickFound(page, "node info");
    await settle(page);
    await screenshot(page, "information", []);
    for (let i = 0; i < savingTaps; i++) {
      await clickFound(page, "node tapImageSwitch");
      await settle(page);
      await waitFor(page, "the setting to be stored", () => !window.tamarku.saving(), 10000);
    }
    const settingSaves = await page.evaluate(() => window.tamarku.saveTimes());
    check(settingSaves.length >= savingTaps, `each switch tap is stored (${settingSaves.length} of ${savingTaps})`);
    await clickFound(page, "button CLOSE");
    await settle(page);

    await clickFound(page, "button CONTINUE");
    await waitFor(page, "the play scene after CONTINUE", () => window.tamarku.scene() === "game", 20000);
    await settle(page);
    const after = await state(page);
    check(after.scene === "game" && after.back === 4, `CONTINUE resumes the game on the first wall (back ${after.back})`);
    check(JSON.stringify(after.flags) === JSON.stringify(before.flags) && JSON.stringify(after.items) === JSON.stringify(before.items),
      `the flags and items are kept (${JSON.stringify(after.flags)}, ${JSON.stringify(after.items)})`);
    await screenshot(page, "continued", []);
    const figures = { ...firstVisit, settingSaves, transfer };

    check(errors.length === 0, `no console error, failed request or page error${errors.length ? ": " + errors.join(" | ") : ""}`);
    if (figuresFile) writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + "\n");
    printFigures(figures);
  } finally {
    if (browser) await browser.close().catch(() => {});
    await new Promise((done) => server.close(done));
    rmSync(profile, { recursive: true, force: true });
  }
}

function percentile(values, p) {
  if (!values.length) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

function printFigures(figures) {
  const t = figures.timings;
  const f = figures.frames;
  const saves = figures.saves.concat(figures.settingSaves);
  const stores = saves.map((s) => s.store);
  const sinceTap = saves.map((s) => s.sinceTap).filter((v) => v !== null);
  console.log(`figures: logo's first frame ${t.logoFirstFrame?.toFixed(0)} ms, title's first frame ${t.titleFirstFrame?.toFixed(0)} ms after the navigation`);
  const tf = figures.titleFrames;
  console.log(`figures: longest frame from the title's first frame over the next 3 s, between animation frames: ${tf.longestSinceTitle.toFixed(1)} ms over ${tf.framesSinceTitle} frames; over 50 ms: ${JSON.stringify(tf.slow)}`);
  console.log(`figures: the game's longest work in one frame from the title on, to the cabinet (screenshots taken meanwhile stall the page, not the game): ${f.longestWorkSinceTitle.toFixed(1)} ms over ${f.framesSinceTitle} frames; over 50 ms: ${JSON.stringify(f.slowWork)}`);
  console.log(`figures: ${stores.length} stores to IndexedDB, median ${percentile(stores, 50).toFixed(1)} ms, p99 ${percentile(stores, 99).toFixed(1)} ms; tap to stored median ${percentile(sinceTap, 50).toFixed(1)} ms, p99 ${percentile(sinceTap, 99).toFixed(1)} ms`);
  console.log(`figures: transfer ${JSON.stringify(figures.transfer)}`);
}

try {
  await run();
} catch (error) {
  failures.push(error.message);
  console.log(`FAIL ${error.stack || error.message}`);
}
console.log(`browser test: ${checks - failures.length + (failures.length > checks ? checks - failures.length : 0) >= 0 ? checks - Math.min(checks, failures.length) : 0} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
