// The page's service worker: keeps the page's folder in the browser's cache
// on the first visit from an http(s) host, so that the page opens and draws
// without the network. Every request for a file of the folder is answered
// from the cache when it holds it, else from the network (and then kept).
// app-files.mjs writes in the cache's name and the files kept at once.
const cacheName = ZELVA_CACHE_VERSION;
const keptAtOnce = ZELVA_CACHED_FILES;

// The folder's own address ("./") is kept too where the host serves the page
// there; a host that does not must not keep the rest from being kept.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(keptAtOnce).then(() => cache.add('./').catch(() => {})))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('zelva-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const cached = await cache.match(request, { ignoreSearch: true });
    if (cached) return cached;
    const fetched = await fetch(request);
    if (fetched.ok) cache.put(request, fetched.clone());
    return fetched;
  }));
});
