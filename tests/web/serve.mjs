// What the web tests and measuring scripts share of the page's setting: the game's own server
// on loopback, and chromium's word that a new build's worker has taken over.
import { spawn } from 'node:child_process';
import { join } from 'node:path';

import { root, site } from './paths.mjs';

// The site served by the game's own server (scripts/web-serve.py) on a free port, each request
// noted from the line it prints.
export function serve(dir = site) {
  const child = spawn('python3', [join(root, 'scripts/web-serve.py'), '--port', '0', dir],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  const requests = [];
  // A run that ends early leaves no server behind.
  process.once('exit', () => child.kill());
  return new Promise((resolve, reject) => {
    let url = null;
    let rest = '';
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (chunk) => {
      const lines = (rest + chunk).split('\n');
      rest = lines.pop();
      for (const line of lines) {
        const address = /on (http:\/\/\S+)$/.exec(line);
        if (!url && address) {
          url = address[1];
          resolve({ server: { close: () => child.kill() }, requests, url });
        } else {
          const [method, path, status, encoding] = line.split(' ');
          requests.push({ method, path, status: Number(status), encoding });
        }
      }
    });
    child.on('exit', (code) => { if (!url) reject(new Error(`web-serve.py ended (${code})`)); });
  });
}

// Settles, with what `now()` says then, when chromium (its DevTools protocol, through `cdp`)
// reports a worker that was waiting, installed, as the active one.
export async function workerTakesOver(cdp, now = () => undefined) {
  const seen = new Map();
  const activated = new Promise((resolve) => {
    cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
      for (const v of versions) {
        const statuses = seen.get(v.versionId) || [];
        statuses.push(v.status);
        seen.set(v.versionId, statuses);
        if (v.status === 'activated' && statuses.includes('installed')) resolve(now());
      }
    });
  });
  await cdp.send('ServiceWorker.enable');
  return { activated };
}
