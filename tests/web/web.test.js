// The browser build in headless Chromium (the system's, through playwright-core): the
// page loads cleanly within its budgets, draws, is played by touch on a phone-sized
// page, and keeps the player's progress in the browser across reloads.
//
// QUADRANT_WEB_DIR: the built page (default build/web); QUADRANT_CHROMIUM: the browser
// (default chromium on PATH); QUADRANT_WEB_SCREENS: a folder for the picture of a run
// (from the top of the source tree; default build/web/screens).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const http = require('node:http');
const { execFileSync } = require('node:child_process');
const { chromium } = require('playwright-core');
const { decodePng } = require('./png');

const root = path.resolve(__dirname, '..', '..');
const webDir = path.resolve(process.env.QUADRANT_WEB_DIR || path.join(root, 'build', 'web'));
const e2e = path.join(root, 'tests', 'e2e');
const DATA = '/home/web_user/.local/share/quadrant';
// A phone held upright: CSS pixels, and two device pixels to each.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const BUDGET_BYTES = 6 * 1024 * 1024;
const BUDGET_FIRST_FRAME_MS = 3000;
const BUDGET_TASK_MS = 50;

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};

function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.QUADRANT_CHROMIUM) return process.env.QUADRANT_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return '/usr/bin/chromium';
  }
}

let server;
let browser;
let address;

test.before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'quadrant.wasm')), `no browser build in ${webDir}`);
  server = await serve(webDir);
  address = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-gpu-sandbox',
      '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--disable-quic'],
  });
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A page that records console errors, uncaught exceptions and long main-thread tasks.
async function openPage(context) {
  const page = await context.newPage();
  page.problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') page.problems.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => page.problems.push(`exception: ${e.message}`));
  await page.addInitScript(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.longTasks.push({ start: e.startTime, ms: e.duration });
    }).observe({ type: 'longtask', buffered: true });
  });
  return page;
}

const firstFrame = (page) =>
  page.waitForFunction(() => window.quadrantFirstFrameMs !== undefined, null, { timeout: 20000 });

// A new browser profile (nothing stored) with the game loaded and drawing.
async function freshPage(options = PHONE) {
  const context = await browser.newContext(options);
  const page = await openPage(context);
  await page.goto(address);
  await firstFrame(page);
  return { context, page };
}

async function reload(page) {
  await page.reload();
  await firstFrame(page);
}

const dump = (page) => page.evaluate(() => window.quadrant.dump());

// Waits until `check(dump)` holds; fails with the last dump's scene otherwise.
async function until(page, what, check, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  let d = null;
  for (;;) {
    d = await dump(page);
    if (d && check(d)) return d;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what} (scene ${d && d.scene})`);
    await page.waitForTimeout(50);
  }
}

// A finger on the middle of a widget, found by its key in the dump (device pixels),
// once it is on screen, can be pressed and has stopped moving (pages slide in).
async function tapWidget(page, key) {
  let last = null;
  const d = await until(page, `${key} on screen and still`, (s) => {
    const w = s.ui[key];
    if (!w || !w.visible || w.interactable === false) return false;
    const rect = JSON.stringify(w.rect);
    const still = rect === last;
    last = rect;
    return still;
  });
  const r = d.ui[key].rect;
  await tapPixels(page, r.x + r.width / 2, r.y + r.height / 2);
}

async function tapPixels(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = await page.evaluate(() => window.devicePixelRatio);
  await page.touchscreen.tap(box.x + x / scale, box.y + y / scale);
}

// Writes files into the game's data folder, waits until they are in IndexedDB and
// reloads: the game then starts with them, as a returning player.
async function returnWith(page, files) {
  await storeFiles(page, files);
  await reload(page);
}

async function storeFiles(page, files) {
  await page.evaluate(async ({ dataFolder, list }) => {
    for (const [name, text] of list) {
      FS.mkdirTree(dataFolder + '/' + name.split('/').slice(0, -1).join('/'));
      FS.writeFile(dataFolder + '/' + name, text);
    }
    await new Promise((resolve, reject) => FS.syncfs(false, (err) => (err ? reject(err) : resolve())));
  }, { dataFolder: DATA, list: files });
}

// Resolves once the page has copied its data folder out to IndexedDB again.
function nextStore(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const before = Module.onSaved;
    Module.onSaved = (err) => {
      Module.onSaved = before;
      resolve(err ? String(err) : null);
    };
  }));
}

test('the page loads without errors, draws the game and keeps its budgets', async () => {
  const { context, page } = await freshPage();
  const firstFrameMs = await page.evaluate(() => window.quadrantFirstFrameMs);
  await page.waitForTimeout(1500);

  const bytes = ['quadrant.wasm', 'quadrant.js', 'quadrant.data', 'index.html', 'page.js', 'page.css']
    .map((f) => fs.statSync(path.join(webDir, f)).size).reduce((a, b) => a + b, 0);
  const longTasks = await page.evaluate(() => window.longTasks);
  const afterFirst = longTasks.filter((t) => t.start >= firstFrameMs);
  const longest = (list) => Math.round(Math.max(0, ...list.map((t) => t.ms)));
  console.log(`web: download ${(bytes / 1048576).toFixed(2)} MB (budget 6 MB), first frame ` +
    `${Math.round(firstFrameMs)} ms (budget 3000 ms), longest task ${longest(longTasks)} ms ` +
    `(after the first frame ${longest(afterFirst)} ms)`);
  assert.ok(bytes < BUDGET_BYTES, `the page downloads ${bytes} bytes`);
  assert.ok(firstFrameMs < BUDGET_FIRST_FRAME_MS, `first frame after ${firstFrameMs} ms`);
  // Once the game runs, the music is made a slice per frame: no frame holds the page up.
  assert.ok(longest(afterFirst) <= BUDGET_TASK_MS,
    `a task of ${longest(afterFirst)} ms after the first frame`);

  // The canvas has the device's pixels and fills the phone's screen.
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height };
  });
  assert.deepStrictEqual(canvas, { width: 780, height: 1688, cssWidth: 390, cssHeight: 844 });
  assert.strictEqual(await page.evaluate(() => document.getElementById('loading').classList.contains('done')), true);

  const d = await dump(page);
  assert.strictEqual(d.scene, 'MainMenu');
  assert.strictEqual(d.game.policyDialog, true);
  const png = decodePng(await page.locator('#canvas').screenshot());
  const colours = new Set();
  for (let i = 0; i < png.pixels.length; i += 4 * 97) {
    colours.add((png.pixels[i] << 16) | (png.pixels[i + 1] << 8) | png.pixels[i + 2]);
  }
  assert.ok(colours.size > 50, `the canvas shows only ${colours.size} colours`);
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

test('a wide desktop window gets a portrait column between black bars', async () => {
  const { context, page } = await freshPage({ viewport: { width: 1280, height: 720 } });
  const r = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
  assert.deepStrictEqual([r.x, r.width, r.height], [(1280 - 405) / 2, 405, 720]);
  await until(page, 'the menu', (s) => s.scene === 'MainMenu');
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

test('a browser without WebGL 2 gets a clear message instead of the game', async () => {
  const context = await browser.newContext(PHONE);
  const page = await openPage(context);
  await page.addInitScript(() => {
    delete window.WebGL2RenderingContext;
  });
  await page.goto(address);
  const message = page.locator('#problem');
  await message.waitFor({ state: 'visible' });
  assert.match(await message.textContent(), /needs WebGL 2/);
  assert.strictEqual(await page.evaluate(() => typeof window.Module), 'undefined', 'the game was loaded');
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

test('a fresh player accepts the terms by touch, which starts the sound, and a tap on the field turns the tower', async () => {
  const { context, page } = await freshPage();
  await until(page, 'the terms dialog', (s) => s.game.policyDialog === true);
  // Sound waits for a gesture, as a phone's browser keeps it until one: the first touch
  // starts it.
  const soundStates = () => page.evaluate(() =>
    Object.values(AL.contexts).filter(Boolean).map((c) => c.audioCtx.state));
  await page.evaluate(() => Promise.all(Object.values(AL.contexts).filter(Boolean)
    .map((c) => c.audioCtx.suspend())));
  assert.deepStrictEqual(await soundStates(), ['suspended']);
  await tapWidget(page, 'PolicyCloseButton');
  let d = await until(page, 'the guided run', (s) => s.scene === 'GameScene' && s.game.tower);
  assert.strictEqual(d.game.prefs.policy, 1);
  assert.strictEqual(d.game.tower.dir, 0);
  assert.deepStrictEqual(await soundStates(), ['running']);
  const { width, height } = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height };
  });
  // The field below the tower, where the desktop scenario taps (360, 800 of 720x1280).
  await tapPixels(page, width / 2, (height * 800) / 1280);
  d = await until(page, 'the tower to turn', (s) => s.game.tower.dir === 1, 3000);
  assert.strictEqual(d.game.tower.turning, true);
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

test('a purchase by touch survives a reload, and PLAY starts a run by touch', async () => {
  const { context, page } = await freshPage();
  // A player who finished the guided run and has 90 coins, as in the desktop scenario.
  const scenario = path.join(e2e, 'a-talent-bought-in-the-menu-powers-the-next-run');
  await returnWith(page, [
    ['prefs.json', fs.readFileSync(`${scenario}.prefs.json`, 'utf8')],
    ['Saves/SystemSave.txt', fs.readFileSync(`${scenario}.save.json`, 'utf8')],
  ]);
  let d = await until(page, 'the stored coins', (s) => s.scene === 'MainMenu' && s.game.data.coins === 90);
  assert.strictEqual(d.game.policyDialog, false);

  await tapWidget(page, 'TalentPageToggle');
  await until(page, 'the talent page', (s) => s.ui.DamageButton && s.ui.DamageButton.visible);
  const stored = nextStore(page);
  await tapWidget(page, 'DamageButton');
  d = await until(page, 'the purchase', (s) => s.game.data.levels.DamageLevel === 1);
  assert.strictEqual(d.game.data.coins, 50);
  assert.strictEqual(await stored, null);

  await reload(page);
  d = await until(page, 'the menu after the reload', (s) => s.scene === 'MainMenu');
  assert.strictEqual(d.game.data.coins, 50);
  assert.strictEqual(d.game.data.levels.DamageLevel, 1);

  await tapWidget(page, 'MainPageToggle');
  await tapWidget(page, 'PlayButton');
  d = await until(page, 'a run', (s) => s.scene === 'GameScene' && s.game.run && s.game.wave !== undefined);
  await until(page, 'the run under way', (s) => s.gameTime > 4, 15000);
  const shots = path.resolve(root, process.env.QUADRANT_WEB_SCREENS || path.join(webDir, 'screens'));
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, 'web-run.png') });
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

test('a damaged stored save is kept aside and the player starts afresh', async () => {
  const { context, page } = await freshPage();
  await returnWith(page, [
    ['prefs.json', '{"IsTutorialComplited": 1, "policy": 1}'],
    ['Saves/SystemSave.txt', '{"Coin": 12, broken'],
  ]);
  const d = await until(page, 'the menu', (s) => s.scene === 'MainMenu');
  assert.strictEqual(d.game.data.coins, 0);
  const aside = await page.evaluate((dataFolder) => FS.readdir(dataFolder), DATA);
  assert.ok(aside.includes('Saves-damaged'), `data folder holds ${aside.join(', ')}`);
  await context.close();
});
