// Frames a second of the page while the reels spin, at a desktop's size (pixel ratio 1) and
// a phone's held sideways (ratio 3), in Debian's chromium. A measurement, not a test:
//   (cd build-web/site && python3 -m http.server 8091 --bind 127.0.0.1) &
//   node tests/web/frame-rate.mjs http://127.0.0.1:8091/
import { chromium } from 'playwright-core';
import { chromium as chromiumPath } from './paths.mjs';

const url = process.argv[2] || 'http://127.0.0.1:8080/';
const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
const screens = [
  ['desktop 1280x800, ratio 1', { viewport: { width: 1280, height: 800 } }],
  ['phone 844x390, ratio 3',
   { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true,
     hasTouch: true }],
];
for (const [name, options] of screens) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module._velquara_frame, null,
                             { timeout: 20000 });
  await page.keyboard.press('c');  // ends the start-up picture
  await page.keyboard.press('c');  // CREDIT
  await page.waitForTimeout(300);
  // SPACE every 0.7 s keeps the reels spinning: every frame changes.
  const rate = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const play = setInterval(() => document.dispatchEvent(
      new KeyboardEvent('keydown', { key: ' ', code: 'Space' })), 700);
    function count(now) {
      ++frames;
      if (now - start < 4000) {
        requestAnimationFrame(count);
      } else {
        clearInterval(play);
        resolve(frames / ((now - start) / 1000));
      }
    }
    requestAnimationFrame(count);
  }));
  console.log(`${name}: ${rate.toFixed(1)} frames a second while the reels spin`);
  await context.close();
}
await browser.close();
