// The page's service worker: keeps the page's folder in the browser's cache
// on the first visit from an http(s) host, so that the page opens and draws
// without the network. Every request for a file of the folder is answered
// from the cache when it holds it, else from the network (and then kept).
// app-files.mjs writes in the cache's name, the files kept at once, and
// those kept once a page that needs them is opened (the class view's).
const cacheName = ZELVA_CACHE_VERSION;
const keptAtOnce = ZELVA_CACHED_FILES;
const keptWhenOpened = ZELVA_KEPT_WHEN_OPENED;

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

// A page asks for its own files once the worker is ready: the first time it
// is opened the worker did not yet answer its requests, so what it loaded
// then was not kept. The answer, on the port the page gives, is 'kept' or
// why not.
self.addEventListener('message', (event) => {
  const [port] = event.ports;
  if (!port || !event.source || !event.source.url.startsWith(self.registration.scope)) return;
  const page = new URL(event.source.url).pathname.slice(new URL(self.registration.scope).pathname.length);
  const files = Object.hasOwn(keptWhenOpened, page) ? keptWhenOpened[page] : [];
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files))
    .then(() => port.postMessage('kept'), (error) => port.postMessage(String(error && error.message || error))));
});
