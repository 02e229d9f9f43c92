// Lighthouse on its mobile settings against the built site, served by scripts/web-serve.py on
// loopback to Debian's chromium: prints the four scores and the main figures, and fails when
// accessibility, best practices or SEO is under 100 in any run, the transfer over 1.5 MB, or
// the median performance of the runs under a floor (below). Nothing leaves the machine: the page, the browser and Lighthouse
// talk only over loopback.
//   node tests/web/lighthouse.mjs [--runs N] [SITE]   (one run unless told)
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import lighthouse from 'lighthouse';

import { chromium as chromiumPath, root, site as builtSite } from './paths.mjs';

// Performance is simulated from the tasks the page really ran, so a machine busy with other
// work makes the page look slower than it is: on two cores under a load of 6 to 7, five runs
// scored 90 to 97 (total blocking time 200 to 390 ms), where the page that decoded all its
// pictures and sounds in one task before its first frame scored 73 to 90. 85 leaves room for
// a busy machine and still fails a start-up that blocks the page as that one did; a single
// run now and then scores under it all the same (79 once, with another build beside it), so
// the floor is held to the median of the runs.
const kPerformanceFloor = 85;
const kTransferLimit = 1_500_000;  // bytes, as the page's sizes are given (decimal MB)
const kFullScores = ['accessibility', 'best-practices', 'seo'];

function usage() {
  console.error('usage: node tests/web/lighthouse.mjs [--runs N] [SITE]');
  process.exit(2);
}

const args = process.argv.slice(2);
let runs = 1;
let site = builtSite;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--runs') {
    runs = Number(args[++i]);
    if (!Number.isInteger(runs) || runs < 1 || runs > 20) usage();
  } else if (args[i].startsWith('-')) {
    usage();
  } else {
    site = resolve(args[i]);
  }
}

// A child whose first line matching `pattern` (on stdout or stderr) settles the promise with
// its match; it is ended when this process ends, however it ends.
function started(command, argv, pattern, what) {
  const child = spawn(command, argv, { stdio: ['ignore', 'pipe', 'pipe'] });
  process.once('exit', () => child.kill());
  return new Promise((resolvePromise, reject) => {
    let seen = '';
    const look = (chunk) => {
      seen += chunk;
      const found = pattern.exec(seen);
      if (found) {
        resolvePromise({ child, found });
        seen = '';
      } else if (seen.length > 65536) {
        seen = seen.slice(-4096);
      }
    };
    for (const stream of [child.stdout, child.stderr]) {
      stream.setEncoding('utf8');
      stream.on('data', look);
    }
    child.on('exit', (code) => reject(new Error(`${what} ended (${code}) before it was ready`)));
  });
}

const server = await started('python3', [join(root, 'scripts/web-serve.py'), '--port', '0', site],
                             /on (http:\/\/\S+)\n/, 'web-serve.py');
const url = server.found[1];
const profile = mkdtempSync(join(tmpdir(), 'velquara-lighthouse-'));
// Headless, and quiet: no updates, sync, safe browsing or other calls of the browser's own.
const flags = ['--headless=new', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
               '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--disable-default-apps',
               '--disable-extensions', '--disable-domain-reliability', '--metrics-recording-only',
               '--mute-audio', 'about:blank'];
if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
const browser = await started(chromiumPath, flags, /DevTools listening on ws:\/\/[^:]+:(\d+)\//,
                              'chromium');
const port = Number(browser.found[1]);

const failures = [];
const performances = [];
try {
  for (let run = 1; run <= runs; ++run) {
    const result = await lighthouse(url, {
      port,
      logLevel: 'error',
      output: 'json',
      onlyCategories: ['performance', ...kFullScores],
    });
    const { categories, audits } = result.lhr;
    if (result.lhr.runtimeError) throw new Error(result.lhr.runtimeError.message);
    const score = (name) => Math.round((categories[name].score ?? 0) * 100);
    const seconds = (name) => (audits[name].numericValue / 1000).toFixed(2) + ' s';
    const transfer = audits['total-byte-weight'].numericValue;
    const longest = audits['long-tasks']?.details?.items?.reduce(
      (most, task) => Math.max(most, task.duration), 0) ?? 0;
    console.log(`lighthouse ${result.lhr.lighthouseVersion} (mobile) ${url}` +
                (runs > 1 ? ` run ${run} of ${runs}` : ''));
    console.log(`  performance ${score('performance')}, accessibility ${score('accessibility')}` +
                `, best practices ${score('best-practices')}, SEO ${score('seo')}`);
    console.log(`  first contentful paint ${seconds('first-contentful-paint')}, largest ` +
                `contentful paint ${seconds('largest-contentful-paint')}, total blocking time ` +
                `${Math.round(audits['total-blocking-time'].numericValue)} ms, cumulative ` +
                `layout shift ${audits['cumulative-layout-shift'].numericValue.toFixed(3)}, ` +
                `speed index ${seconds('speed-index')}`);
    // What each file weighed, so that a transfer over the limit names what grew.
    if (run === 1) {
      for (const item of audits['total-byte-weight'].details.items)
        console.log(`    ${item.totalBytes} bytes ${new URL(item.url).pathname}`);
    }
    console.log(`  transfer ${(transfer / 1000).toFixed(0)} kB, longest task ` +
                `${Math.round(longest)} ms (as Lighthouse simulates it)`);
    for (const name of kFullScores) {
      if (score(name) < 100) {
        const missed = categories[name].auditRefs
          .filter((ref) => ref.weight > 0 && audits[ref.id].score !== null &&
                           audits[ref.id].score < 1)
          .map((ref) => ref.id);
        failures.push(`${name} ${score(name)} (${missed.join(', ')})`);
      }
    }
    if (transfer > kTransferLimit) failures.push(`transfer ${transfer} bytes`);
    performances.push(score('performance'));
  }
  performances.sort((a, b) => a - b);
  const median = performances[Math.floor(performances.length / 2)];
  if (runs > 1) console.log(`performance median ${median} of ${runs} runs`);
  if (median < kPerformanceFloor) {
    failures.push(`performance ${median}, under ${kPerformanceFloor}`);
  }
} finally {
  // The profile is removed once the browser has let go of it.
  const gone = new Promise((resolveGone) => {
    if (browser.child.exitCode !== null || browser.child.signalCode !== null) resolveGone();
    browser.child.once('exit', resolveGone);
    setTimeout(resolveGone, 10000).unref();
  });
  browser.child.kill();
  server.child.kill();
  await gone;
  rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
}
if (failures.length > 0) {
  console.error('lighthouse: ' + failures.join('; '));
  process.exit(1);
}
