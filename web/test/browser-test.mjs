// The browser build in headless Chromium: the page loads and draws, the menu's Play opens level 1,
// which is played by clicking
// its tiles, the progress is still there after a reload, and nothing failed on the page.
//   NODE_PATH=build/web-test/node_modules node web/test/browser-test.mjs PAGE-DIR [--shots DIR] [--measure]
// --shots writes the page at 9:16 and 9:19.5 into DIR; --measure also prints the frame time of
// level 20.
import { execFileSync } from 'node:child_process';
import { createReadStream, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { extname, join, normalize, resolve, sep } from 'node:path';

// playwright-core from the test's own install (NODE_PATH, see web/test/run).
const { chromium } = createRequire(import.meta.url)('playwright-core');

const args = process.argv.slice(2);
const pageDir = resolve(args[0] ?? '.');
const shotsDir = args.includes('--shots') ? resolve(args[args.indexOf('--shots') + 1]) : null;
const measure = args.includes('--measure');

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream' };

// Serves the page's folder on 127.0.0.1 at a free port; nothing outside that folder.
function serve(dir) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    let size = -1;
    try { if (file.startsWith(dir + sep)) size = statSync(file).isFile() ? statSync(file).size : -1; } catch {}
    if (size < 0) { res.writeHead(404).end(); return; }
    res.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
      'Content-Length': size, 'Cache-Control': 'no-store' });
    createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

// Debian's chromium from PATH; the test never downloads a browser.
function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('which', [name], { encoding: 'utf8' }).trim(); } catch {}
  }
  throw new Error('no chromium on PATH (Debian package "chromium")');
}

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`ok - ${name}`);
  } catch (e) {
    results.push(false);
    console.log(`not ok - ${name}\n  ${String(e.stack ?? e).split('\n').join('\n  ')}`);
  }
}
function expect(cond, what) { if (!cond) throw new Error(what); }

const state = (page) => page.evaluate(() => Module.tiletrio.state());

// Loads the page and waits for the game's first frame; returns ms from navigation to it.
async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => Module.firstFrameMs !== undefined, null, { timeout: 60000 });
  return page.evaluate(() => Module.firstFrameMs);
}

// Clicks where the game says the object is: canvas pixels to CSS pixels of the page.
async function clickAt(page, name, isTile) {
  const at = await page.evaluate(([n, t]) => {
    const p = Module.tiletrio.point(n, t);
    const c = Module.canvas.getBoundingClientRect();
    return p.error ? p : { x: c.left + p.x * c.width / Module.canvas.width,
      y: c.top + p.y * c.height / Module.canvas.height };
  }, [name, isTile]);
  if (at.error) throw new Error(at.error);
  await page.mouse.click(at.x, at.y);
}

// A tile the greedy player would take: one whose kind waits in the row, else one of the kind
// with the most open copies (only the tutorial's while the tutorial shows them).
function choose(s) {
  let open = s.board.filter((t) => t.state === 'FLOOR' && t.touchable);
  if (open.some((t) => t.tutorial)) open = open.filter((t) => t.tutorial);
  const waiting = open.find((t) => s.row.some((r) => r.item === t.item));
  if (waiting) return waiting;
  const count = (item) => open.filter((t) => t.item === item).length;
  return open.sort((a, b) => count(b.item) - count(a.item))[0];
}

// From the loading screen through the menu's "Play" into the play scene.
async function enterPlay(page) {
  await page.waitForFunction(() => Module.tiletrio.state().active.some((a) => a.endsWith('/btnPlay')),
    null, { timeout: 20000 });
  await page.waitForTimeout(500);  // the button has popped in
  // From level 2 on the starter pack offer opens by itself over the menu: close it first.
  const offer = (await state(page)).active.find((a) => a.endsWith('StartPackPopup/popup/btnClose'));
  if (offer) {
    await clickAt(page, 'StartPackPopup/popup/btnClose', false);
    await page.waitForTimeout(500);
  }
  await clickAt(page, 'btnPlay', false);
  await page.waitForFunction(() => Module.tiletrio.state().scene === 'Play', null, { timeout: 20000 });
  await page.waitForFunction(() => Module.tiletrio.state().board.length > 0, null, { timeout: 20000 });
}

async function playLevel(page) {
  await page.waitForFunction(() => Module.tiletrio.state().gameState === 'PLAYING', null,
    { timeout: 20000 });
  for (let taps = 0; taps < 200; ++taps) {
    const s = await state(page);
    if (s.gameState !== 'PLAYING') return s;
    const tile = choose(s);
    if (!tile) { await page.waitForTimeout(100); continue; }
    await clickAt(page, tile.name, true);
    // The tap is taken once the tile has left the floor; a tile still flying in to its place
    // may not be where it was aimed at, so it is chosen again.
    await page.waitForFunction((n) => !Module.tiletrio.state().board.some(
      (t) => t.name === n && t.state === 'FLOOR'), tile.name, { timeout: 3000 }).catch(() => {});
  }
  throw new Error('the level is not over after 200 taps');
}

const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'tiletrio-chromium-'));
const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const context = await chromium.launchPersistentContext(profile, {
  executablePath: findChromium(), headless: true, args: flags, viewport: { width: 540, height: 960 },
});
const failures = [];
const page = context.pages()[0] ?? await context.newPage();
page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
page.on('console', (m) => { if (m.type() === 'error') failures.push(`console error: ${m.text()}`); });
const consoleEvents = [];  // the analytics events the game echoes to the console
page.on('console', (m) => {
  if (m.text().startsWith('analytics ')) consoleEvents.push(JSON.parse(m.text().slice(10)).name);
});

try {
  let firstFrameMs = 0;
  await check('the page loads and draws its first frame', async () => {
    firstFrameMs = await open(page, base);
    await enterPlay(page);
    const s = await state(page);
    expect(s.scene === 'Play' && s.level === 1, `expected level 1 in Play, got ${s.scene} ${s.level}`);
    expect(s.board.length > 0, 'no tiles on the board');
    const hidden = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display);
    expect(hidden === 'none', 'the loading bar is still shown');
  });

  if (shotsDir) {
    await page.waitForTimeout(2500);
    await page.screenshot({ path: join(shotsDir, 'web-level1-9x16.png') });
  }

  await check('level 1 is won by clicking its tiles', async () => {
    const end = await playLevel(page);
    expect(end.gameState === 'WIN', `the level ended ${end.gameState}`);
    await page.waitForFunction(() => Module.tiletrio.state().currLevel === 2, null, { timeout: 10000 });
    expect(consoleEvents.includes('Lv_1_S') && consoleEvents.includes('Lv_1_W'),
      `the console shows the events ${JSON.stringify(consoleEvents)}`);
  });

  await check('the progress is kept across a reload', async () => {
    // Every committed write is copied to IndexedDB; the copy is done before the page goes.
    await page.waitForFunction(() => !Module.tiletrio.saving(), null, { timeout: 10000 });
    await open(page, base);
    await enterPlay(page);
    const s = await state(page);
    expect(s.currLevel === 2 && s.level === 2, `after the reload: currLevel ${s.currLevel}, level ${s.level}`);
  });

  if (shotsDir) {
    await page.setViewportSize({ width: 400, height: 867 });
    await open(page, `${base}?level=5&seed=1`);
    await page.waitForTimeout(2500);
    await page.screenshot({ path: join(shotsDir, 'web-level5-9x19.5.png') });
  }

  if (measure) {
    await page.setViewportSize({ width: 540, height: 960 });
    await open(page, `${base}?level=20&seed=1`);
    await page.waitForTimeout(2000);
    await page.evaluate(() => Module.tiletrio.frameMs());
    const frames0 = (await state(page)).frame;
    await page.waitForTimeout(5000);
    const ms = await page.evaluate(() => Module.tiletrio.frameMs());
    const frames = (await state(page)).frame - frames0;
    console.log(`# first frame ${firstFrameMs.toFixed(0)} ms after the start of the page load`);
    console.log(`# level 20: ${ms.toFixed(2)} ms per frame step, ${(frames / 5).toFixed(1)} frames/s`);
  }

  await check('nothing failed on the page', async () => {
    expect(failures.length === 0, failures.join('\n'));
  });
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
