// The page's service worker: it keeps every file of one build of the site so that the game
// starts and plays with no network once it has been opened. A new build comes as a new worker
// with its own cache; it waits until no page of the old one is open, since a page holds its
// build's files and an old page must never be handed a new file. Once it takes over, the old
// set goes whole.
'use strict';

// The build writes in the set (scripts/web-site.py); any change to a file changes its name.
const kSite = VELQUARA_SITE;
const kCache = 'velquara-' + kSite.version;
const kPrefix = 'velquara-';

self.addEventListener('install', (event) => {
  // No file of the set comes from the browser's cache unchecked: a file with a fixed name may
  // be an older one the browser still holds. Hashed names are what they say.
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kSite.files.map((file) => {
    const hashed = /\.[0-9a-f]{8}\.[a-z]+$/.test(file);
    return new Request(file, { cache: hashed ? 'default' : 'no-cache' });
  }))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kPrefix) && name !== kCache) await caches.delete(name);
    }
    // The first visit's page is this build's: it is served from here from now on, so that it
    // plays on if the network goes.
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin) return;
  // The page is one document, whatever query it was opened with.
  const page = request.mode === 'navigate'
               && [scope.pathname, scope.pathname + 'index.html'].includes(url.pathname);
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const kept = await cache.match(page ? new URL('./', scope).href : request,
                                   { ignoreSearch: page });
    return kept || fetch(request);
  })());
});
