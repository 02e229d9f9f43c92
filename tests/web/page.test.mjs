// The web page in Debian's chromium, served on loopback: what a player sees and does, each
// frame checked against the desktop replay runner's frame of the same state.
import { strict as assert } from 'node:assert';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { chromium } from 'playwright-core';

import { chromium as chromiumPath, nativeReplay, resourcesTool, site } from './paths.mjs';
import { serve, workerTakesOver } from './serve.mjs';
import { readPng } from './png.mjs';

const kBar = 32;  // the page's bar above the picture

// The names index.html gives the files of the game, the page's script and its style sheet.
function siteNames(dir = site) {
  const index = readFileSync(join(dir, 'index.html'), 'utf8');
  const attribute = (pattern) => {
    const found = pattern.exec(index);
    assert.ok(found, `index.html has ${pattern}`);
    return found[1];
  };
  return { game: attribute(/data-game="([^"]+)"/), wasm: attribute(/data-wasm="([^"]+)"/),
           page: attribute(/<script src="([^"]+)"/),
           style: attribute(/<link rel="stylesheet" href="([^"]+)"/), index };
}

// The desktop's frames of a script's dumps, and the dumps.
function replay(lines) {
  const dir = mkdtempSync(join(tmpdir(), 'velquara-page-'));
  const out = execFileSync(nativeReplay, ['--png', dir, '-'], { input: lines.join('\n') });
  const dumps = out.toString().trim().split('\n').map((line) => JSON.parse(line));
  const png = (d) => join(dir, `frame-${String(d.frame).padStart(6, '0')}.png`);
  const frames = dumps.map((d) => readPng(png(d)));
  rmSync(dir, { recursive: true, force: true });
  return { frames, dumps };
}

// The desktop's frames of the states the tests reach, numbered by the frame they were dumped at.
function nativeFrames() {
  const credit = ['frames 400', 'click Command1', 'settle', 'frames 60'];
  const { frames, dumps } = replay([
    'frames 1', 'dump',                                  // 1: the start-up picture
    'frames 399', 'dump',                                // 400: the reels, no credit
    'click Command1', 'settle', 'frames 60', 'dump',     // credit 5000, at rest
    'click cmd10Lines', 'frames 1', 'dump',              // the stake taken, the reels off
  ]);
  // 20 LINES, what a play key plays before any other was used, from one CREDIT and from two.
  // Two frames on: in the first, the credit's digits still stand where 10000 put them.
  const play = ['click cmdSpin', 'frames 2', 'dump'];
  const twenty = replay([...credit, ...play]);
  const twice = replay([...credit, 'click Command1', 'settle', 'frames 60', 'dump', ...play]);
  return { startUp: frames[0], reels: frames[1], credit: frames[2], staked: frames[3],
           creditDump: dumps[2], stakedDump: dumps[3], twenty: twenty.frames[0],
           twentyDump: twenty.dumps[0], credit2: twice.frames[0], twenty2: twice.frames[1],
           credit2Dump: twice.dumps[0] };
}

function buttons() {
  const tables = JSON.parse(execFileSync(resourcesTool, ['tables', '--json']).toString());
  return Object.fromEntries(tables.controls.map((b) => [b.name, b]));
}

// RGBA of the game's own frame (or of the canvas the page shows it on), in a rectangle.
async function pixels(page, rect = [0, 0, 800, 600], shown = false) {
  const base64 = await page.evaluate(([r, fromScreen]) => {
    const source = fromScreen ? document.getElementById('screen')
                              : window.Module && Module.velquaraWeb && Module.velquaraWeb.frame;
    if (!source || source.hidden) return null;
    const data = source.getContext('2d').getImageData(r[0], r[1], r[2], r[3]).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }, [rect, shown]);
  return base64 === null ? null : Buffer.from(base64, 'base64');
}

function crop(png, [x, y, w, h]) {
  const out = Buffer.alloc(w * h * 4);
  for (let row = 0; row < h; ++row) {
    const start = ((y + row) * png.width + x) * 4;
    png.rgba.copy(out, row * w * 4, start, start + w * 4);
  }
  return out;
}

function differing(a, b) {
  if (!a || a.length !== b.length) return 'no frame';
  let n = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
  }
  return n;
}

// Waits for the page's frame to be the expected pixels; fails saying how many differ.
async function expectFrame(page, expected, what, { rect, timeout = 12000 } = {}) {
  const want = rect ? crop(expected, rect) : expected.rgba;
  const deadline = Date.now() + timeout;
  let got = null;
  while (Date.now() < deadline) {
    got = await pixels(page, rect);
    if (got && got.equals(want)) return;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what}: ${differing(got, want)} pixels differ from the desktop's frame`);
}

// The centre of a button, in the page's CSS pixels, wherever the canvas stands.
async function centre(page, button) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + ((button.x + button.w / 2) * box.width) / 800,
           y: box.y + ((button.y + button.h / 2) * box.height) / 600 };
}

describe('the page in chromium', () => {
  let browser, served, native, table;
  const faults = [];

  async function open(options = {}, before = null) {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 + kBar },
                                               ...options });
    if (before) await context.addInitScript(before);
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') faults.push(`console: ${m.text()}`); });
    page.on('pageerror', (e) => faults.push(`page error: ${e.message}`));
    page.on('requestfailed', (r) => faults.push(`request failed: ${r.url()}`));
    page.on('response', (r) => {
      if (r.status() >= 400) faults.push(`${r.status()}: ${r.url()}`);
    });
    await page.goto(served.url);
    return { context, page };
  }

  before(async () => {
    served = await serve();
    native = nativeFrames();
    table = buttons();
    browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
  });

  after(async () => {
    if (browser) await browser.close();
    if (served) served.server.close();
  });

  test('shows the start-up picture, then the reels, on a canvas that shows the same pixels',
       async () => {
    const { context, page } = await open();
    await expectFrame(page, native.startUp, 'start-up picture');
    await expectFrame(page, native.reels, 'the reels');
    const shown = await pixels(page, [0, 0, 800, 600], true);
    assert.ok(shown && shown.equals(native.reels.rgba), 'the canvas at full size is the frame');
    await context.close();
  });

  test('CREDIT puts in 5000 and starts the sound; a play key takes the stake and spins; '
       + 'a reload keeps the credit', async () => {
    assert.equal(native.creditDump.Credits, 5000);
    const { context, page } = await open();
    await expectFrame(page, native.reels, 'the reels');
    const sound = () => page.evaluate(() => ({
      audio: Module.velquaraWeb.audio && Module.velquaraWeb.audio.state,
      voices: Module.velquaraWeb.voices.filter((v) => v.node !== null).length,
    }));
    assert.deepEqual(await sound(), { audio: null, voices: 0 }, 'silent before the first click');
    let at = await centre(page, table.Command1);
    await page.mouse.click(at.x, at.y);
    await expectFrame(page, native.credit, 'after CREDIT');
    assert.equal((await sound()).audio, 'running', 'sound starts with the first click');

    // The credit meter shows what the desktop shows once the stake is taken.
    const meter = [40, 30, 220, 60];
    assert.ok(native.stakedDump.Credits < 5000);
    at = await centre(page, table.cmd10Lines);
    await page.mouse.click(at.x, at.y);
    await expectFrame(page, native.staked, 'credit after the stake',
                      { rect: meter, timeout: 3000 });
    const reels = [70, 110, 660, 360];
    const first = await pixels(page, reels);
    await page.waitForTimeout(150);
    assert.ok(!first.equals(await pixels(page, reels)), 'the reels move');

    // Back at 5000 from a fresh page: the spin's outcome is the page's own, so only the credit
    // meter is compared once it has settled. A spin still running when the page goes is
    // finished on the next start.
    const page2 = await context.newPage();
    await page.close();
    await page2.goto(served.url);
    await expectFrame(page2, native.staked, 'credit after a reload', { rect: meter });
    await context.close();
  });

  test('a reload straight after CREDIT shows the same frame as the desktop; a tap on the '
       + 'start-up picture only ends it', async () => {
    const { context, page } = await open();
    await expectFrame(page, native.reels, 'the reels');
    const at = await centre(page, table.Command1);
    await page.mouse.click(at.x, at.y);
    await expectFrame(page, native.credit, 'after CREDIT');
    // The meters in words, for a screen reader.
    await page.waitForFunction(
      () => document.getElementById('spoken').textContent === 'Credit 5000, win 0', null,
      { timeout: 3000 });
    // A press turned down is said with its reason, as the strip says it.
    await page.keyboard.press('d');
    await page.waitForFunction(
      () => document.getElementById('spoken').textContent === 'NO WIN TO DOUBLE', null,
      { timeout: 3000 });
    await page.reload();
    await expectFrame(page, native.startUp, 'the start-up picture after the reload');
    // Where 10 LINES lies under the picture: the game shows, and nothing is staked.
    const under = await centre(page, table.cmd10Lines);
    await page.mouse.click(under.x, under.y);
    await expectFrame(page, native.credit, 'after the reload and a tap', { timeout: 3000 });
    await page.waitForTimeout(300);
    assert.ok((await pixels(page)).equals(native.credit.rgba), 'no stake was taken');
    await context.close();
  });

  test('with the site\'s data blocked the game starts and says it cannot keep', async () => {
    const { context, page } = await open({}, () => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('blocked', 'SecurityError'); },
      });
      if (navigator.locks) {
        navigator.locks.request = () => Promise.reject(new DOMException('blocked',
                                                                        'SecurityError'));
      }
    });
    await page.locator('#loading').waitFor({ state: 'hidden', timeout: 10000 });
    await page.waitForFunction(
      () => /keeps nothing/.test(document.getElementById('message').textContent),
      null, { timeout: 5000 });
    await context.close();
  });

  test('a file that does not come is named, with a way to try again', async () => {
    for (const file of ['**/velquara.*.wasm', '**/velquara.*.js']) {
      const context = await browser.newContext({ viewport: { width: 800, height: 600 + kBar } });
      await context.route(file, (route) => route.abort());
      const page = await context.newPage();
      await page.goto(served.url);
      await page.locator('#reload').waitFor({ state: 'visible', timeout: 10000 });
      assert.match(await page.locator('#loading p').textContent(),
                   /could not load velquara\.[0-9a-f]+\.(wasm|js)\. Check the connection/);
      await context.unroute(file);
      await page.locator('#reload').click();
      await expectFrame(page, native.startUp, 'the start-up picture after trying again');
      await context.close();
    }
  });

  test('with the storage full a reload shows the credit kept before it filled', async () => {
    const { context, page } = await open();
    await expectFrame(page, native.reels, 'the reels');
    const at = await centre(page, table.Command1);
    await page.mouse.click(at.x, at.y);
    await expectFrame(page, native.credit, 'after CREDIT');
    await context.addInitScript(() => {
      Storage.prototype.setItem = function setItem() {
        throw new DOMException('full', 'QuotaExceededError');
      };
    });
    await page.reload();
    await expectFrame(page, native.credit, 'the credit after the reload',
                      { rect: [40, 30, 220, 60] });
    await context.close();
  });

  test('a tap on the canvas shown at half size hits the same button', async () => {
    const { context, page } = await open({ viewport: { width: 400, height: 300 + kBar },
                                           hasTouch: true, isMobile: true });
    // The canvas stays hidden until its first frame: it has no box before that.
    await expectFrame(page, native.reels, 'the reels');
    const box = await page.locator('#screen').boundingBox();
    assert.equal(Math.round(box.width), 400);
    const at = await centre(page, table.Command1);
    await page.touchscreen.tap(at.x, at.y);
    await expectFrame(page, native.credit, 'after a tap on CREDIT');
    assert.equal(await page.evaluate(() => Module.velquaraWeb.audio.state), 'running',
                 'sound starts with the first tap');
    await context.close();
  });

  test('a finger just off a small key lands on it; a mouse there clicks nothing',
       async () => {
    const { context, page } = await open({ viewport: { width: 400, height: 300 + kBar },
                                           hasTouch: true, isMobile: true });
    await expectFrame(page, native.reels, 'the reels');
    const box = await page.locator('#screen').boundingBox();
    // EXIT is 28 x 8 CSS pixels here; 8 CSS pixels under it is no key.
    const exit = table.cmdExit;
    const at = { x: box.x + ((exit.x + exit.w / 2) * box.width) / 800,
                 y: box.y + ((exit.y + exit.h) * box.height) / 600 + 8 };
    await page.mouse.click(at.x, at.y);
    await page.waitForTimeout(300);
    assert.ok(await page.locator('#ended').isHidden(), 'the mouse clicked nothing');
    await page.touchscreen.tap(at.x, at.y);
    await page.locator('#ended').waitFor({ state: 'visible', timeout: 5000 });
    await context.close();
  });

  test('a press that leaves the button before its release clicks nothing', async () => {
    const { context, page } = await open();
    await expectFrame(page, native.reels, 'the reels');
    const at = await centre(page, table.Command1);
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    await page.mouse.move(at.x, at.y - 60);
    await page.mouse.up();
    await page.waitForTimeout(300);
    assert.ok((await pixels(page)).equals(native.reels.rgba), 'no credit went in');
    await context.close();
  });

  test('EXIT ends the game and the page starts it again', async () => {
    const { context, page } = await open();
    await expectFrame(page, native.reels, 'the reels');
    const at = await centre(page, table.cmdExit);
    await page.mouse.click(at.x, at.y);
    await page.locator('#ended').waitFor({ state: 'visible', timeout: 5000 });
    await page.locator('#again').click();
    await expectFrame(page, native.startUp, 'start-up picture again');
    await context.close();
  });

  test('full screen from the button, F11 and Alt+Enter, the picture filling it in its shape',
       async () => {
    const { context, page } = await open({ viewport: { width: 1000, height: 700 } });
    await expectFrame(page, native.startUp, 'start-up picture');
    const full = () => page.evaluate(() => document.fullscreenElement !== null);
    const toggles = [() => page.locator('#fullscreen').click(), () => page.keyboard.press('F11'),
                     () => page.keyboard.press('Alt+Enter')];
    for (const [i, toggle] of toggles.entries()) {
      await toggle();
      // The picture is fitted on fullscreenchange, which comes after the state has changed.
      await page.waitForFunction((want) => {
        const canvas = document.getElementById('screen');
        const stage = canvas.parentElement;
        const scale = Math.min(stage.clientWidth / 800, stage.clientHeight / 600);
        const fitted = Math.floor(600 * scale);
        return (document.fullscreenElement !== null) === want
               && canvas.style.height === `${fitted}px`;
      }, i % 2 === 0);
      const box = await page.locator('#screen').boundingBox();
      if (await full()) {
        assert.equal(Math.round(box.height), 700, 'the bar gives way to the picture');
        assert.equal(Math.round(box.width), Math.floor((700 * 800) / 600));
      } else {
        assert.equal(Math.round(box.y), kBar);
      }
    }
    await context.close();
  });

  test('a second tab of the same browser does not run a second game', async () => {
    const { context, page } = await open();
    await expectFrame(page, native.startUp, 'start-up picture');
    const second = await context.newPage();
    await second.goto(served.url);
    await second.locator('#busy').waitFor({ state: 'visible', timeout: 5000 });
    assert.equal(await second.evaluate(() => window.Module === undefined), true);
    await page.close();
    await second.locator('#retry').click();
    await expectFrame(second, native.startUp, 'start-up picture in the second tab');
    await context.close();
  });

  test('a loading bar shows while the game downloads', async () => {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 + kBar } });
    const page = await context.newPage();
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route(`**/${siteNames().wasm}`, async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(served.url);
    await page.locator('#loading').waitFor({ state: 'visible' });
    assert.equal(await page.locator('#progress').isVisible(), true);
    release();
    await page.locator('#loading').waitFor({ state: 'hidden', timeout: 10000 });
    await expectFrame(page, native.startUp, 'start-up picture');
    await context.close();
  });

  // What the browser did with each key the page was given: true where the page kept it.
  async function keptFromTheBrowser(page) {
    await page.evaluate(() => {
      window.kept = [];
      window.addEventListener('keydown', (e) => {
        const modifier = ['Control', 'Alt', 'Meta', 'Shift'].includes(e.key);
        if (!modifier) window.kept.push(e.defaultPrevented);
      });
    });
    return () => page.evaluate(() => window.kept.splice(0));
  }

  const kMeter = [40, 30, 220, 60];
  const kReels = [70, 110, 660, 360];

  test('keys: C puts in credit and starts the sound, held it puts it in once; Space plays',
       async () => {
    const { context, page } = await open();
    await expectFrame(page, native.reels, 'the reels');
    const audio = () => page.evaluate(() => Module.velquaraWeb.audio
                                            && Module.velquaraWeb.audio.state);
    assert.equal(await audio(), null, 'silent before the first key');
    // The second and third go down as a held key's repeats.
    for (let i = 0; i < 3; ++i) await page.keyboard.down('c');
    await page.keyboard.up('c');
    await expectFrame(page, native.credit, 'after C, held');
    await page.waitForTimeout(300);
    assert.equal(differing(await pixels(page), native.credit.rgba), 0, 'one credit only');
    assert.equal(await audio(), 'running', 'sound starts with the first key');

    assert.equal(native.twentyDump.LinesPlayed, 20);
    await page.keyboard.press('Space');
    await expectFrame(page, native.twenty, 'credit after the stake of 20 LINES',
                      { rect: kMeter, timeout: 3000 });
    const first = await pixels(page, kReels);
    await page.waitForTimeout(150);
    assert.ok(!first.equals(await pixels(page, kReels)), 'the reels move');
    await context.close();
  });

  test('keys: F1 shows the keys over the game and Escape hides them', async () => {
    const { context, page } = await open();
    await expectFrame(page, native.reels, 'the reels');
    await page.keyboard.press('F1');
    // The list's panel, in the lapis of the game's panels, where the reels were.
    const lapis = async () => {
      const p = await pixels(page, [740, 300, 1, 1]);
      return Math.abs(p[0] - 12) <= 8 && Math.abs(p[1] - 28) <= 4 && Math.abs(p[2] - 80) <= 8;
    };
    const deadline = Date.now() + 3000;
    while (!(await lapis()) && Date.now() < deadline) await page.waitForTimeout(50);
    assert.ok(await lapis(), 'the list of keys shows');
    await page.keyboard.press('Escape');
    await expectFrame(page, native.reels, 'the reels again', { timeout: 3000 });
    await context.close();
  });

  test('keys: the game\'s are kept from the browser, its shortcuts and other keys are not',
       async () => {
    const { context, page } = await open();
    await expectFrame(page, native.reels, 'the reels');
    const kept = await keptFromTheBrowser(page);
    for (const shortcut of ['Control+c', 'Alt+c', 'Meta+c', 'z', 'Backquote']) {
      await page.keyboard.press(shortcut);
    }
    assert.deepEqual(await kept(), [false, false, false, false, false]);
    await page.waitForTimeout(300);
    assert.equal(differing(await pixels(page), native.reels.rgba), 0, 'no credit went in');

    // Tab rings the game's keys and leaves the focus where it was; F1 opens no browser help.
    const focused = () => page.evaluate(() => document.activeElement === document.body);
    assert.ok(await focused());
    for (const key of ['Tab', 'Tab', 'Shift+Tab', 'F1', 'F1', 'Space', 'PageDown',
                       'BracketLeft']) {
      await page.keyboard.press(key);
    }
    assert.deepEqual(await kept(), [true, true, true, true, true, true, true, true]);
    assert.ok(await focused(), 'Tab did not leave the game');
    await context.close();
  });

  test('keys: Tab goes round the game\'s keys, then to the bar and back; the game\'s keys '
       + 'still play', async () => {
    const { context, page } = await open();
    await expectFrame(page, native.reels, 'the reels');
    const active = () => page.evaluate(() => document.activeElement.id || 'body');
    const tabsTo = async (key, want) => {
      for (let i = 0; i < 40; ++i) {
        await page.keyboard.press(key);
        await page.waitForTimeout(50);
        if ((await active()) === want) return i + 1;
      }
      return -1;
    };
    // Through the game's keys first, with the ring drawn on the picture, then the bar.
    await page.keyboard.press('Tab');
    await page.waitForTimeout(100);
    assert.equal(await active(), 'body');
    assert.ok(differing(await pixels(page), native.reels.rgba) > 0, 'the ring shows');
    const presses = await tabsTo('Tab', 'fullscreen');
    assert.ok(presses > 5, `Tab reached the bar after ${presses} more presses`);
    await expectFrame(page, native.reels, 'the ring let go', { timeout: 3000 });
    // Shift+Tab goes back into the game at its last key, and Tab from there out again.
    await page.keyboard.press('Shift+Tab');
    await page.waitForTimeout(100);
    assert.equal(await active(), 'screen');
    assert.ok(differing(await pixels(page), native.reels.rgba) > 0, 'the ring is back');
    assert.equal(await tabsTo('Tab', 'fullscreen'), 1);
    // From the bar, Tab goes into the game at its first key; C still puts in credit.
    await page.keyboard.press('Tab');
    await page.waitForTimeout(100);
    assert.equal(await active(), 'screen');
    await page.keyboard.press('c');
    await expectFrame(page, native.credit, 'the credit from C', { rect: kMeter, timeout: 3000 });
    await context.close();
  });

  // The browser's prefers-reduced-motion reaches the game at its start and when it changes; the
  // game's stilled pictures are checked frame by frame in the native suite.
  test('the browser\'s wish for less motion reaches the game, at the start and as it changes',
       async () => {
    const { context, page } = await open({ reducedMotion: 'reduce' }, () => {
      // The game's entry point, watched as the loader puts it in place.
      window.motionAsked = [];
      let module;
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (given) => {
          // The loader sets it again to itself.
          if (given === module) return;
          module = new Proxy(given, {
            set(target, name, value) {
              target[name] = name !== '_velquara_reduce_motion' ? value : (reduce) => {
                window.motionAsked.push(reduce);
                return value(reduce);
              };
              return true;
            },
          });
        },
      });
    });
    await expectFrame(page, native.reels, 'the reels, still as ever');
    const asked = () => page.evaluate(() => window.motionAsked);
    assert.deepEqual(await asked(), [1]);
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    await page.waitForFunction(() => window.motionAsked.length === 2, null, { timeout: 3000 });
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.waitForFunction(() => window.motionAsked.length === 3, null, { timeout: 3000 });
    assert.deepEqual(await asked(), [1, 0, 1]);
    await context.close();
  });

  test('a game controller: Y puts in credit once however long it is held, again when plugged '
       + 'in again; A plays',
       async () => {
    // A controller of the standard layout, its buttons set by the test.
    const { context, page } = await open({}, () => {
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false,
                                                          value: 0 }));
      const pad = { index: 0, id: 'test pad', connected: true, mapping: 'standard', buttons,
                    axes: [0, 0, 0, 0], timestamp: 0 };
      window.testPad = { pad, plugged: false };
      navigator.getGamepads = () => [window.testPad.plugged ? pad : null, null, null, null];
    });
    await expectFrame(page, native.reels, 'the reels');
    const plug = (plugged) => page.evaluate((on) => {
      window.testPad.plugged = on;
      const event = new Event(on ? 'gamepadconnected' : 'gamepaddisconnected');
      event.gamepad = window.testPad.pad;
      window.dispatchEvent(event);
    }, plugged);
    const hold = (button, down) => page.evaluate(([b, d]) => {
      window.testPad.pad.buttons[b].pressed = d;
    }, [button, down]);

    await plug(true);
    await hold(3, true);
    await expectFrame(page, native.credit, 'after Y');
    await page.waitForTimeout(500);
    assert.equal(differing(await pixels(page), native.credit.rgba), 0, 'held, one credit only');

    // Unplugged and plugged in again, a button still held is a new press.
    assert.equal(native.credit2Dump.Credits, 10000);
    await plug(false);
    await plug(true);
    await expectFrame(page, native.credit2, 'after Y on a controller plugged in again');

    // A pressed while unplugged does nothing until the controller is back.
    await hold(3, false);
    await plug(false);
    await hold(0, true);
    await page.waitForTimeout(300);
    assert.equal(differing(await pixels(page), native.credit2.rgba), 0, 'A while unplugged');
    await plug(true);
    await expectFrame(page, native.twenty2, 'credit after A plays 20 LINES',
                      { rect: kMeter, timeout: 3000 });
    await context.close();
  });

  test('the page carries the game icon', async () => {
    const { context, page } = await open();
    const href = await page.locator('link[rel="icon"]').getAttribute('href');
    const icon = await page.request.get(new URL(href, served.url).href);
    assert.equal(icon.status(), 200);
    assert.equal(icon.headers()['content-type'], 'image/png');
    await context.close();
  });

  // Once the game has shown, its service worker keeps the site and takes the page over.
  const controlled = (page) => page.waitForFunction(
    () => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });

  test('chromium finds the page installable once its service worker controls it', async () => {
    // A browser's own profile: nothing is installed from a private window.
    const profile = mkdtempSync(join(tmpdir(), 'velquara-profile-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: chromiumPath, args: ['--no-sandbox'],
      viewport: { width: 800, height: 600 + kBar } });
    try {
      const page = context.pages()[0] || await context.newPage();
      await page.goto(served.url);
      await expectFrame(page, native.startUp, 'start-up picture');
      await controlled(page);
      const cdp = await context.newCDPSession(page);
      assert.deepEqual(await cdp.send('Page.getInstallabilityErrors'),
                       { installabilityErrors: [] });
      const { errors } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(errors, []);
      const theme = await page.locator('meta[name="theme-color"]').getAttribute('content');
      const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
      assert.equal(manifest.theme_color, theme);
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test('after a first visit the game starts and plays with no network', async () => {
    const { context, page } = await open();
    await expectFrame(page, native.startUp, 'start-up picture');
    await controlled(page);
    await context.setOffline(true);
    await page.reload();
    await expectFrame(page, native.startUp, 'start-up picture offline');
    await expectFrame(page, native.reels, 'the reels offline');
    await page.keyboard.press('c');
    await expectFrame(page, native.credit, 'after C offline');
    await context.close();
  });

  test('a new build waits for the old page to close, says so, then replaces the old cache',
       async () => {
    const dir = mkdtempSync(join(tmpdir(), 'velquara-site-'));
    cpSync(site, dir, { recursive: true });
    const own = await serve(dir);
    const context = await browser.newContext({ viewport: { width: 800, height: 600 + kBar } });
    const cacheNames = (page) => page.evaluate(() => caches.keys());
    // Asked again until they are the ones wanted: page.waitForFunction takes the promise an
    // async predicate returns for a true value and returns at once, whatever the caches hold.
    const cachesBecome = async (page, want) => {
      const deadline = Date.now() + 30000;
      let names = await cacheNames(page);
      while (names.sort().join() !== [...want].sort().join() && Date.now() < deadline) {
        await page.waitForTimeout(100);
        names = await cacheNames(page);
      }
      assert.deepEqual(names.sort(), [...want].sort(), 'the site\'s caches');
    };
    try {
      const page = await context.newPage();
      await page.goto(own.url);
      await expectFrame(page, native.startUp, 'start-up picture');
      await controlled(page);
      const [old] = await cacheNames(page);
      assert.match(old, /^velquara-[0-9a-f]{16}$/);

      // The next build: a worker of another set.
      const worker = join(dir, 'sw.js');
      writeFileSync(worker, readFileSync(worker, 'utf8').replace(/"version": "[0-9a-f]+"/,
                                                                 '"version": "0123456789abcdef"'));
      for (const compressed of ['sw.js.br', 'sw.js.gz']) rmSync(join(dir, compressed));
      await page.reload();
      await page.waitForFunction(
        () => /new version/.test(document.getElementById('message').textContent),
        null, { timeout: 30000 });
      await expectFrame(page, native.reels, 'the old build plays on');
      await cachesBecome(page, [old, 'velquara-0123456789abcdef']);

      // With the old page gone chromium activates the waiting worker by itself, a second later.
      // A navigation begun within milliseconds of the close races that in chromium: it goes to
      // the old worker, or waits for the new one, or now and then stalls for minutes with
      // nothing asked of the server. A player comes back long after; so does this page,
      // once chromium (its DevTools protocol) says the waiting worker is the active one.
      const next = await context.newPage();
      const cdp = await context.newCDPSession(next);
      let closing = false;
      const { activated: takenOver } = await workerTakesOver(cdp, () => closing);
      closing = true;
      await page.close();
      const afterClose = await Promise.race([
        takenOver, new Promise((resolve) => { setTimeout(() => resolve('never'), 30000); })]);
      assert.equal(afterClose, true,
                   'the new worker took over, and only once the old page was closing');
      // The whole load, with the navigation's own bound: a hold of half a minute fails here.
      await next.goto(own.url);
      const state = await next.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        return { controlled: navigator.serviceWorker.controller !== null,
                 waiting: registration.waiting !== null };
      });
      assert.deepEqual(state, { controlled: true, waiting: false });
      await cachesBecome(next, ['velquara-0123456789abcdef']);
      await expectFrame(next, native.startUp, 'start-up picture of the new build');
    } finally {
      await context.close();
      own.server.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });

  test('no console error and no failed request', () => {
    assert.deepEqual(faults, []);
    const missing = served.requests.filter((r) => r.status >= 400);
    assert.deepEqual(missing, []);
    const names = siteNames();
    for (const file of ['/index.html', `/${names.game}`, `/${names.wasm}`]) {
      const asked = (r) => r.path === file || (file === '/index.html' && r.path === '/');
      assert.ok(served.requests.some(asked), `${file} was loaded`);
    }
  });
});

// A request to the server with the given headers: status, headers and the body as sent.
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    request(url, { headers }, (res) => {
      const parts = [];
      res.on('data', (part) => parts.push(part));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers,
                                    body: Buffer.concat(parts) }));
    }).on('error', reject).end();
  });
}

describe('the site and its server', () => {
  let served, names;

  before(async () => {
    served = await serve();
    names = siteNames();
  });

  after(() => served && served.server.close());

  test('index.html names the game, its script and its style by their content, and each is there',
       () => {
    for (const [file, ext] of [[names.game, 'js'], [names.wasm, 'wasm'], [names.page, 'js'],
                               [names.style, 'css']]) {
      assert.match(file, new RegExp(`^(velquara|page)\\.[0-9a-f]{8}\\.${ext}$`));
      assert.ok(readFileSync(join(site, file)).length > 0, `${file} is in the site`);
    }
    assert.doesNotMatch(names.index, /"(velquara|page)\.(js|wasm|css)"/);
    const size = Number(/data-wasm-size="([0-9]+)"/.exec(names.index)[1]);
    assert.equal(size, readFileSync(join(site, names.wasm)).length);
    for (const file of ['manifest.webmanifest', 'sw.js', 'favicon.png', 'apple-touch-icon.png',
                        'icon-192.png', 'icon-512.png', 'icon-maskable-512.png']) {
      assert.ok(readFileSync(join(site, file)).length > 0, `${file} is in the site`);
    }
  });

  const kImmutable = 'public, max-age=31536000, immutable';
  const cases = [
    // [what, path, Accept-Encoding, status, Content-Type, Cache-Control, encoding]
    ['the game, brotli', () => names.wasm, 'gzip, deflate, br', 200, 'application/wasm',
     kImmutable, 'br'],
    ['the game, gzip', () => names.wasm, 'gzip', 200, 'application/wasm', kImmutable, 'gzip'],
    ['the game, brotli refused', () => names.wasm, 'br;q=0, gzip;q=0.5', 200,
     'application/wasm', kImmutable, 'gzip'],
    ['the game, anything', () => names.wasm, '*', 200, 'application/wasm', kImmutable, 'br'],
    ['the game, as it is', () => names.wasm, '', 200, 'application/wasm', kImmutable, null],
    ['the loader', () => names.game, 'br', 200, 'text/javascript; charset=utf-8', kImmutable,
     'br'],
    ['the style', () => names.style, 'br', 200, 'text/css; charset=utf-8', kImmutable, 'br'],
    ['the page', () => '', 'br', 200, 'text/html; charset=utf-8', 'no-cache', 'br'],
    ['the worker', () => 'sw.js', 'gzip', 200, 'text/javascript; charset=utf-8', 'no-cache',
     'gzip'],
    ['the manifest', () => 'manifest.webmanifest', '', 200, 'application/manifest+json',
     'no-cache', null],
    ['an icon', () => 'icon-192.png', 'br', 200, 'image/png', 'no-cache', null],
    ['a missing file', () => 'velquara.00000000.wasm', 'br', 404],
    ['out of the site', () => '%2e%2e/%2e%2e/etc/passwd', '', 404],
    ['a NUL', () => 'index.html%00.png', '', 404],
  ];
  for (const [what, path, accept, status, type, cache, encoding] of cases) {
    test(`the server: ${what}`, async () => {
      const headers = accept ? { 'Accept-Encoding': accept } : {};
      const got = await get(served.url + path(), headers);
      assert.equal(got.status, status);
      if (status !== 200) return;
      assert.equal(got.headers['content-type'], type);
      assert.equal(got.headers['cache-control'], cache);
      assert.equal(got.headers['content-encoding'], encoding ?? undefined);
      assert.equal(Number(got.headers['content-length']), got.body.length);
      const file = readFileSync(join(site, path() || 'index.html'));
      const decode = { br: brotliDecompressSync, gzip: gunzipSync }[encoding] || ((b) => b);
      assert.ok(decode(got.body).equals(file), 'the body is the file');
      if (encoding) assert.equal(got.headers.vary, 'Accept-Encoding');
    });
  }

  test('the server: a file the browser holds is not sent again', async () => {
    const first = await get(served.url, { 'Accept-Encoding': 'br' });
    const again = await get(served.url, { 'Accept-Encoding': 'br',
                                          'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    const other = await get(served.url, { 'If-None-Match': first.headers.etag });
    assert.equal(other.status, 200, 'the tag is the brotli form\'s');
  });
});
