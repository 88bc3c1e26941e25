// The browser build in headless Chromium, as a phone player meets it: the site (web/make-site.py)
// served by web/serve.py loads within its download budget and draws, the menu's Play opens
// level 1, which is played by touch alone under the phone's autoplay rule and ends with the sound
// running; killing the browser 100 ms after the win keeps it; the back button pauses; with the
// network off the page still plays; a storage that refuses writes, or none at all, is told on
// screen; a bad address option is refused with a message; a phone held sideways is asked to turn;
// nothing failed on the page.
//   NODE_PATH=build/web-test/node_modules node web/test/browser-test.mjs SITE-DIR [--shots DIR] [--measure]
// --shots writes the page at 9:16 and 9:19.5 into DIR; --measure also prints the first-frame
// times on a throttled network (9 Mbit/s, 60 ms) and the frame time of level 20.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// playwright-core from the test's own install (NODE_PATH, see web/test/run).
const { chromium } = createRequire(import.meta.url)('playwright-core');

const args = process.argv.slice(2);
const siteDir = resolve(args[0] ?? '.');
const shotsDir = args.includes('--shots') ? resolve(args[args.indexOf('--shots') + 1]) : null;
const measure = args.includes('--measure');
const FIRST_VISIT_BUDGET = 2.5e6;  // bytes over the wire, everything up to the first frame

// The site's own server (web/serve.py) at a free port on 127.0.0.1.
function serve(dir) {
  const server = spawn('python3', [join(dirname(fileURLToPath(import.meta.url)), '..', 'serve.py'),
    dir, '--port', '0', '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((ok, fail) => {
    server.on('exit', (code) => fail(new Error(`web/serve.py ended (${code})`)));
    server.stdout.on('data', (line) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(line));
      if (m) ok({ server, base: m[0] });
    });
  });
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

// Taps where the game says the object is: canvas pixels to CSS pixels of the page. Touch only,
// as on a phone: no mouse event reaches the page.
async function tapAt(page, name, isTile) {
  const at = await page.evaluate(([n, t]) => {
    const p = Module.tiletrio.point(n, t);
    const c = Module.canvas.getBoundingClientRect();
    return p.error ? p : { x: c.left + p.x * c.width / Module.canvas.width,
      y: c.top + p.y * c.height / Module.canvas.height };
  }, [name, isTile]);
  if (at.error) throw new Error(at.error);
  await page.touchscreen.tap(at.x, at.y);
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

// From the loading screen to the menu, with the offers that open by themselves closed.
async function toMenu(page) {
  await page.waitForFunction(() => Module.tiletrio.state().active.some((a) => a.endsWith('/btnPlay')),
    null, { timeout: 20000 });
  await page.waitForTimeout(500);  // the button has popped in
  // From level 2 on the starter pack offer opens by itself over the menu: close it first.
  const offer = (await state(page)).active.find((a) => a.endsWith('StartPackPopup/popup/btnClose'));
  if (offer) {
    await tapAt(page, 'StartPackPopup/popup/btnClose', false);
    await page.waitForTimeout(500);
  }
}

// From the loading screen through the menu's "Play" into the play scene.
async function enterPlay(page) {
  await toMenu(page);
  await tapAt(page, 'btnPlay', false);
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
    await tapAt(page, tile.name, true);
    // The tap is taken once the tile has left the floor; a tile still flying in to its place
    // may not be where it was aimed at, so it is chosen again.
    await page.waitForFunction((n) => !Module.tiletrio.state().board.some(
      (t) => t.name === n && t.state === 'FLOOR'), tile.name, { timeout: 3000 }).catch(() => {});
  }
  throw new Error('the level is not over after 200 taps');
}

const { server, base } = await serve(siteDir);
const profile = mkdtempSync(join(tmpdir(), 'tiletrio-chromium-'));
// A phone's rule for sound: an AudioContext runs only after a gesture that activates the page.
const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--autoplay-policy=document-user-activation-required'];
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const launch = () => chromium.launchPersistentContext(profile, {
  executablePath: findChromium(), headless: true, args: flags, viewport: { width: 540, height: 960 },
  hasTouch: true,
});
let context = await launch();

// The browser's main process (the one without --type), found by its profile folder. Playwright
// starts it as the leader of a process group of its own (the renderers and the storage service
// are in it): the group, killed, stands for a phone that ends the browser at once.
function browserPid() {
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    let argv = [];
    try { argv = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0'); } catch { continue; }
    if (!argv.includes(`--user-data-dir=${profile}`) || argv.some((a) => a.startsWith('--type='))) continue;
    // The fifth field of stat after the name: the process group.
    const group = +readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[2];
    if (group !== +pid) throw new Error(`the browser ${pid} does not lead its process group`);
    return +pid;
  }
  throw new Error('the browser process was not found');
}
const failures = [];
const consoleEvents = [];  // the analytics events the game echoes to the console
function watch(page) {
  page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') failures.push(`console error: ${m.text()}`);
    if (m.text().startsWith('analytics ')) consoleEvents.push(JSON.parse(m.text().slice(10)).name);
  });
  return page;
}
let page = watch(context.pages()[0] ?? await context.newPage());

// Bytes over the wire for the page and everything it fetched so far.
const transferred = (page) => page.evaluate(() => performance.getEntriesByType('navigation')
  .concat(performance.getEntriesByType('resource')).reduce((sum, e) => sum + e.transferSize, 0));

const waitForToast = (page, text) => page.waitForFunction(
  (t) => Module.tiletrio.state().toasts.some((toast) => toast.startsWith(t)), text, { timeout: 15000 });

try {
  let firstFrameMs = 0;
  let sinceWin = 0;  // ms from the committed win to the end of the check that won it
  await check('the first visit stays within its download budget and draws', async () => {
    firstFrameMs = await open(page, base);
    const bytes = await transferred(page);
    console.log(`# first visit: ${bytes} bytes transferred up to the first frame`);
    await enterPlay(page);
    const s = await state(page);
    expect(s.scene === 'Play' && s.level === 1, `expected level 1 in Play, got ${s.scene} ${s.level}`);
    expect(s.board.length > 0, 'no tiles on the board');
    const hidden = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display);
    expect(hidden === 'none', 'the loading bar is still shown');
    expect(bytes <= FIRST_VISIT_BUDGET, `${bytes} bytes, more than ${FIRST_VISIT_BUDGET}`);
  });

  if (shotsDir) {
    await page.waitForTimeout(2500);
    await page.screenshot({ path: join(shotsDir, 'web-level1-9x16.png') });
  }

  await check('level 1 is won by touch alone, with the sound running', async () => {
    // When the win is committed (the unlocked level moves on in the same frame).
    await page.evaluate(() => {
      (function watch() {
        if (Module.tiletrio.state().currLevel > 1) Module.wonAt = performance.now();
        else requestAnimationFrame(watch);
      })();
    });
    const end = await playLevel(page);
    // One round trip: the tab is to be closed 100 ms after the win.
    const now = await page.evaluate(() => ({ sound: Module.SDL2.audioContext.state,
      since: performance.now() - Module.wonAt }));
    sinceWin = now.since;
    expect(end.gameState === 'WIN' && end.currLevel === 2,
      `the level ended ${end.gameState}, currLevel ${end.currLevel}`);
    expect(now.sound === 'running', `the AudioContext is ${now.sound}`);
    expect(consoleEvents.includes('Lv_1_S') && consoleEvents.includes('Lv_1_W'),
      `the console shows the events ${JSON.stringify(consoleEvents)}`);
  });

  await check('the win is kept when the browser is killed 100 ms after it', async () => {
    const pid = browserPid();
    await page.waitForTimeout(Math.max(0, 100 - sinceWin));
    process.kill(-pid, 'SIGKILL');
    console.log(`# the browser was killed ${Math.max(100, sinceWin).toFixed(0)} ms after the win was committed`);
    await context.close().catch(() => {});
    context = await launch();
    page = watch(context.pages()[0] ?? await context.newPage());
    await open(page, base);
    await enterPlay(page);
    const s = await state(page);
    expect(s.currLevel === 2 && s.level === 2, `after the close: currLevel ${s.currLevel}, level ${s.level}`);
  });

  await check('the back button pauses play, and closes the pause popup again', async () => {
    await page.waitForFunction(() => Module.tiletrio.state().gameState === 'PLAYING', null, { timeout: 20000 });
    const s = await state(page);
    await tapAt(page, choose(s).name, true);  // a gesture first: the page's history entry
    await page.goBack();
    await page.waitForFunction(() => Module.tiletrio.state().gameState === 'PAUSE', null, { timeout: 5000 });
    // A back press while the popup is still opening is ignored, as a tap would be, and how long
    // the opening takes depends on the machine: press again until the popup has closed.
    let playing = false;
    for (let tries = 0; tries < 6 && !playing; ++tries) {
      await page.waitForTimeout(500);
      await page.goBack();
      playing = await page
        .waitForFunction(() => Module.tiletrio.state().gameState === 'PLAYING', null, { timeout: 3000 })
        .then(() => true, () => false);
    }
    expect(playing, `still ${(await state(page)).gameState} after six back presses`);
    expect(page.url().startsWith(base), `the back button left the page for ${page.url()}`);
  });

  await check('with the network off a reload plays', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await context.setOffline(true);
    try {
      await open(page, base);
      await enterPlay(page);
      const s = await state(page);
      expect(s.level === 2, `offline: level ${s.level}`);
    } finally {
      await context.setOffline(false);
    }
  });

  // A page of their own each: what these pages say on the console is expected.
  await check('storage that refuses a write, or is missing, is told on screen', async () => {
    const cases = [
      ['a refused write', () => {
        IDBObjectStore.prototype.put = function () {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      }, true, 'Progress cannot be saved'],
      ['no IndexedDB', () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); },
        false, 'Progress will not be kept'],
    ];
    for (const [what, init, write, toast] of cases) {
      const other = await context.newPage();
      try {
        await other.addInitScript(init);
        await open(other, base);
        // Watched from the first frame on: a toast floats away after a while.
        const told = waitForToast(other, toast).then(() => true, () => false);
        await toMenu(other);
        if (write) {  // switching the sound off is a committed change
          await tapAt(other, 'btnSetting', false);
          await other.waitForTimeout(600);
          await tapAt(other, 'btnSound', false);
        }
        expect(await told, `${what}: no toast "${toast}"`);
      } finally {
        await other.close();
      }
    }
  });

  await check('a bad address option is refused with a message and a link to start again', async () => {
    const other = await context.newPage();
    try {
      for (const [query, named] of [['?level=abc', '"level"'], ['?level=0', '"level"'],
        ['?level=1001', '"level"'], ['?seed=-1', '"seed"'], ['?scene=Nope', 'Nope']]) {
        await other.goto(base + query);
        await other.waitForSelector('#loading.failed', { timeout: 30000 });
        const text = await other.textContent('#status');
        expect(text.includes(named), `${query}: "${text}" does not name ${named}`);
        const again = await other.getAttribute('#again', 'href');
        expect(again === '/', `${query}: "Start again" goes to ${again}`);
      }
    } finally {
      await other.close();
    }
  });

  await check('a phone held sideways is asked to turn it', async () => {
    // A touch screen in landscape gets the overlay; the same phone upright plays.
    const phone = await chromium.launch({ executablePath: findChromium(), headless: true, args: flags });
    try {
      const tab = await (await phone.newContext({
        viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true })).newPage();
      await tab.goto(base, { waitUntil: 'domcontentloaded' });
      const turn = () => tab.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
      expect(await turn() === 'flex', `sideways the overlay is "${await turn()}"`);
      await tab.setViewportSize({ width: 390, height: 844 });
      expect(await turn() === 'none', `upright the overlay is "${await turn()}"`);
    } finally {
      await phone.close();
    }
  });

  if (shotsDir) {
    await page.setViewportSize({ width: 400, height: 867 });
    await open(page, `${base}?level=5&seed=1`);
    await page.waitForTimeout(2500);
    await page.screenshot({ path: join(shotsDir, 'web-level5-9x19.5.png') });
  }

  if (measure) {
    // A first visit in a fresh profile on a throttled network, then a repeat visit.
    const cold = await chromium.launch({ executablePath: findChromium(), headless: true, args: flags });
    try {
      const visitor = await cold.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
      const p = await visitor.newPage();
      const cdp = await visitor.newCDPSession(p);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 60,
        downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
      const first = await open(p, base);
      const bytes = await transferred(p);
      await p.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      const again = await open(p, base);
      console.log(`# throttled (9 Mbit/s, 60 ms): first visit ${first.toFixed(0)} ms to the first frame ` +
        `(${bytes} bytes), repeat visit ${again.toFixed(0)} ms`);
    } finally {
      await cold.close();
    }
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
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
