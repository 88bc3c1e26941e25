// Plays the page offline once it has been opened: every file of the page is kept in a cache named
// after the build. scripts/web fills in the build and the file list (the names carry a hash of
// their content). A new build brings a new worker, which fills its own cache, then deletes the
// caches of older builds.
var BUILD = '{{BUILD}}';
var FILES = {{FILES}};
var CACHE = 'tiletrio-' + BUILD;

self.addEventListener('install', function (event) {
  // The files are usually in the browser's HTTP cache from the visit itself (kept for a year).
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('tiletrio-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    // The page from the network while there is one (a new build shows at once), else the kept
    // one, whatever options its address carries.
    event.respondWith(fetch(request).catch(function () {
      return caches.open(CACHE).then(function (cache) { return cache.match('./'); })
        .then(function (page) { return page || Response.error(); });
    }));
    return;
  }
  // Every other file's name changes with its content: a kept one is always right.
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request).then(function (kept) { return kept || fetch(request); });
  }));
});
