// Where the tests find the builds: scripts/web-test.sh makes them; each can be named instead.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const env = (name, fallback) => process.env[name] || resolve(root, fallback);

export const site = env('VELQUARA_SITE', 'build-web/site');
export const nativeReplay = env('VELQUARA_NATIVE_REPLAY', 'build-web/host/velquara-replay');
export const webReplay = env('VELQUARA_WEB_REPLAY', 'build-web/wasm/velquara-replay.js');
export const resourcesTool = env('VELQUARA_RESOURCES', 'build-web/host/velquara-resources');
export const parTool = env('VELQUARA_PAR', 'build-web/host/velquara-par');
export const chromium = process.env.VELQUARA_CHROMIUM || '/usr/bin/chromium';
