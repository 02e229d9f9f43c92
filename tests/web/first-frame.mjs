// Navigation to the first frame on screen (the page's `velquara-first-frame` mark) and the
// start-up's long tasks, in Debian's chromium at full speed and with its processor slowed four
// times (what Lighthouse's mobile settings take a phone to be). A measurement, not a test:
//   node tests/web/first-frame.mjs [--runs N] [SITE]
import { resolve } from 'node:path';

import { chromium } from 'playwright-core';

import { chromium as chromiumPath, site as builtSite } from './paths.mjs';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
let runs = 7;
let site = builtSite;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--runs') {
    runs = Number(args[++i]);
  } else {
    site = resolve(args[i]);
  }
}
if (!Number.isInteger(runs) || runs < 1 || runs > 50) {
  console.error('usage: node tests/web/first-frame.mjs [--runs N] [SITE]');
  process.exit(2);
}

const { url, server } = await serve(site);

const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
for (const rate of [1, 4]) {
  const firsts = [];
  const longest = [];
  const over50 = [];
  for (let run = 0; run < runs; ++run) {
    // A new context each time: nothing of the last load is cached.
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.addInitScript(() => {
      window.velquaraTasks = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.velquaraTasks.push(e.duration);
      }).observe({ type: 'longtask', buffered: true });
    });
    await page.goto(url);
    await page.waitForFunction(
      () => performance.getEntriesByName('velquara-first-frame').length > 0, null,
      { timeout: 60000 });
    // What comes after the first frame (the rest of the decoding) counts too.
    await page.waitForTimeout(1500 * rate);
    const { first, tasks } = await page.evaluate(() => ({
      first: performance.getEntriesByName('velquara-first-frame')[0].startTime,
      tasks: window.velquaraTasks,
    }));
    firsts.push(first);
    longest.push(Math.max(0, ...tasks));
    over50.push(tasks.length);
    await context.close();
  }
  const ms = (v) => `${Math.round(v)} ms`;
  console.log(`${rate === 1 ? 'full speed' : `processor ${rate}x slower`}: first frame median ${ms(median(firsts))} ` +
              `(${ms(Math.min(...firsts))} to ${ms(Math.max(...firsts))}, ${runs} runs); ` +
              `longest task median ${ms(median(longest))}, tasks over 50 ms a load ` +
              `${Math.min(...over50)} to ${Math.max(...over50)}`);
}
await browser.close();
server.close();
