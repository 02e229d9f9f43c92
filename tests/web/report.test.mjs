// velquara-par's report opened from a file in Debian's chromium: the page asks for nothing
// but itself, and draws every chart it holds.
import { strict as assert } from 'node:assert';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { chromium } from 'playwright-core';

import { chromium as chromiumPath, parTool } from './paths.mjs';

let browser;
let folder;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'velquara-report-'));
  browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
});

after(async () => {
  if (browser) await browser.close();
  rmSync(folder, { recursive: true, force: true });
});

test('the report fetches nothing but itself and draws its charts', async () => {
  const file = join(folder, 'report.html');
  execFileSync(parTool, ['--report', file, '--sessions', '200', '--threads', '2']);
  const page = await browser.newPage();
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const problems = [];
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  page.on('pageerror', (error) => problems.push(String(error)));
  const url = pathToFileURL(file).href;
  await page.goto(url, { waitUntil: 'load' });
  assert.deepEqual(requests, [url]);
  assert.deepEqual(problems, []);
  // Every chart is laid out with room on the page: six of them, none drawn at no size.
  const sizes = await page.$$eval('svg', (svgs) => svgs.map((svg) => {
    const box = svg.getBoundingClientRect();
    return [box.width, box.height];
  }));
  assert.equal(sizes.length, 6);
  for (const [width, height] of sizes) assert.ok(width > 300 && height > 100, `${width} x ${height}`);
  await page.close();
});
