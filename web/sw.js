// The page's service worker: the second visit starts from cached files, and a new build replaces them.
//
// The cache is keyed by the build: build-id.js (written by the page build: self.FARM_BUILD = "...")
// is imported here, so the browser's update check of this worker sees a new build as a changed
// worker; the new one fetches the new build's files into a cache of its own and, once active, deletes
// the old build's caches. Register it with {updateViaCache: 'none'}.
//
// The page's files are served cache first (a navigation gets the cached index.html, whatever its
// query); everything else, above all the game's services, goes to the network untouched.
'use strict';
try {
  importScripts('build-id.js');
} catch (e) {
  // a page served without a build id (development): one cache for all
}
var BUILD = self.FARM_BUILD || new URL(self.location).searchParams.get('build') || 'dev';
var CACHE = 'farm-' + BUILD;
var PREFIX = 'farm-';
// Without these the page cannot start; the rest is cached as it is fetched.
var CORE = ['./', 'index.html', 'farm.js', 'farm.wasm', 'farm.data'];
var MORE = ['ime.js', 'native.js', 'font.js', 'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png',
            'fonts/gb2312.otf'];
var STATIC = /\.(html|js|wasm|data|otf|ttf|png|svg|webmanifest)$/;

function isPageFile(url) {
  if (url.origin !== self.location.origin) return false;
  var scope = new URL(self.registration.scope);
  if (url.pathname.indexOf(scope.pathname) !== 0) return false;
  var path = url.pathname.slice(scope.pathname.length);
  if (path === '' || path === 'index.html') return true;
  if (path === 'build-id.js' || path === 'sw.js') return false;  // always asked of the network
  return STATIC.test(path) && path.indexOf('svc/') !== 0;
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    var fresh = function (u) { return new Request(u, { cache: 'reload' }); };
    return Promise.all(CORE.map(function (u) { return cache.add(fresh(u)); })).then(function () {
      return Promise.all(MORE.map(function (u) { return cache.add(fresh(u)).catch(function () {}); }));
    });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf(PREFIX) === 0 && k !== CACHE; })
                           .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var req = event.request;
  if (req.method !== 'GET') return;
  var url = new URL(req.url);
  var navigation = req.mode === 'navigate';
  if (!navigation && !isPageFile(url)) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    var key = navigation ? new URL('index.html', self.registration.scope).href : req;
    return cache.match(key, { ignoreSearch: navigation }).then(function (hit) {
      if (hit) return hit;
      return fetch(req).then(function (res) {
        if (res.ok && res.type === 'basic' && !navigation) cache.put(req, res.clone());
        return res;
      });
    });
  }));
});
