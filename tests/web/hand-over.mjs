// A new build's worker taking over, timed in Debian's chromium: the page is opened, its worker
// controls it, a worker of another set comes, the old page plays on, a second page is opened,
// the first closed and the second sent to the game, straight away or (--wait) once chromium
// says the new worker is the active one. A measurement, not a test:
//   node tests/web/hand-over.mjs [--runs N] [--wait] [SITE]
// Each run prints which worker the second page got and, from its navigation, the times to its
// commit, DOMContentLoaded, load, the game's first frame and the old cache's going; then the
// median and longest of each. A navigation that does not load within a minute is a stall.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { chromium } from 'playwright-core';

import { chromium as chromiumPath, site as builtSite } from './paths.mjs';
import { serve, workerTakesOver } from './serve.mjs';

const args = process.argv.slice(2);
let runs = 30;
let wait = false;
let site = builtSite;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--runs') {
    runs = Number(args[++i]);
  } else if (args[i] === '--wait') {
    wait = true;
  } else {
    site = resolve(args[i]);
  }
}
if (!Number.isInteger(runs) || runs < 1 || runs > 500) {
  console.error('usage: node tests/web/hand-over.mjs [--runs N] [--wait] [SITE]');
  process.exit(2);
}

// A copy of the site, whose worker each run puts back and then replaces.
const dir = mkdtempSync(join(tmpdir(), 'velquara-hand-over-'));
process.once('exit', () => rmSync(dir, { recursive: true, force: true }));
cpSync(site, dir, { recursive: true });
const workerFile = join(dir, 'sw.js');
const forms = Object.fromEntries(['', '.br', '.gz'].map((s) => [s, readFileSync(workerFile + s)]));

const { url, server } = await serve(dir);

const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
const kStall = 60000;
const times = { commit: [], domContentLoaded: [], load: [], firstFrame: [], oldCacheGone: [] };
const outcomes = { 'new worker': 0, 'old worker': 0, stall: 0 };

async function once(run) {
  for (const [suffix, bytes] of Object.entries(forms)) writeFileSync(workerFile + suffix, bytes);
  const version = (0xa000000000000000n + BigInt(run)).toString(16);
  const context = await browser.newContext({ viewport: { width: 800, height: 632 } });
  try {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                               { timeout: 30000 });
    const [old] = await page.evaluate(() => caches.keys());
    const text = readFileSync(workerFile, 'utf8');
    writeFileSync(workerFile, text.replace(/"version": "[0-9a-f]+"/, `"version": "${version}"`));
    for (const suffix of ['.br', '.gz']) rmSync(workerFile + suffix);
    await page.reload();
    await page.waitForFunction(
      () => /new version/.test(document.getElementById('message').textContent), null,
      { timeout: 30000 });

    const next = await context.newPage();
    const cdp = await context.newCDPSession(next);
    const { activated } = await workerTakesOver(cdp);
    const events = {};
    next.on('domcontentloaded', () => { events.domContentLoaded = Date.now(); });
    next.on('load', () => { events.load = Date.now(); });
    await page.close();
    if (wait) await activated;
    const start = Date.now();
    try {
      await next.goto(url, { waitUntil: 'commit', timeout: kStall });
    } catch {
      ++outcomes.stall;
      return `run ${run}: stall, no commit in ${kStall / 1000} s`;
    }
    const took = { commit: Date.now() - start };
    try {
      await next.waitForFunction(
        () => performance.getEntriesByName('velquara-first-frame').length > 0, null,
        { timeout: kStall });
      took.firstFrame = Date.now() - start;
      await next.waitForLoadState('load', { timeout: kStall });
    } catch {
      // Seen too: the page committed, and its files waited on a worker that was stopped.
      ++outcomes.stall;
      return `run ${run}: stall after the commit (${took.commit} ms), `
             + `no load in ${kStall / 1000} s`;
    }
    took.domContentLoaded = events.domContentLoaded - start;
    took.load = events.load - start;
    // A page the old worker got keeps it, and the new one waits on: nothing goes then.
    const held = await next.evaluate(
      async () => (await navigator.serviceWorker.ready).waiting !== null);
    if (held) {
      ++outcomes['old worker'];
    } else {
      ++outcomes['new worker'];
      for (;;) {
        const names = await next.evaluate(() => caches.keys());
        if (!names.includes(old) || Date.now() - start > kStall) break;
        await next.waitForTimeout(10);
      }
      took.oldCacheGone = Date.now() - start;
    }
    for (const [name, ms] of Object.entries(took)) times[name].push(ms);
    return `run ${run}: ${held ? 'old' : 'new'} worker, ` +
           Object.entries(took).map(([name, ms]) => `${name} ${ms} ms`).join(', ');
  } finally {
    await context.close();
  }
}

for (let run = 0; run < runs; ++run) console.log(await once(run));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(Object.entries(outcomes).map(([what, n]) => `${what} ${n}`).join(', '));
for (const [name, values] of Object.entries(times)) {
  if (values.length > 0) {
    console.log(`${name}: median ${median(values)} ms, longest ${Math.max(...values)} ms ` +
                `(${values.length} runs)`);
  }
}
await browser.close();
server.close();
