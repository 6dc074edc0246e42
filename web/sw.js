// Keeps the page working offline: every file of it is cached at install and
// served from the cache first; a new version of the page replaces the cache.
const CACHE = 'fermentalyskopie-@VERSION@';
const FILES = ['./', 'index.html', 'page.css', 'page.js', 'fermentalyskopie-page.js',
               'fermentalyskopie-page.wasm', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(key => key !== CACHE).map(key => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then(hit => hit || fetch(event.request)));
});
