// Tivlo offline: every file of the game, the dictionary included, kept in one cache per build
// (build.js names the files and the build). Answers come from the cache first, then from the
// network. A new build waits until no page of the old one is open, then drops the old cache.
'use strict';

importScripts('build.js');

const BUILD = self.TIVLO_BUILD;
const CACHE = 'tivlo-' + BUILD.version;
const SCOPE = new URL(self.registration.scope);

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The page has already put in what it fetched, its own files included; only the rest is
    // asked for, and that through the browser's cache (the manifest and the icons the browser
    // fetched itself come back as a short "not modified").
    await Promise.all(BUILD.files.map(async (file) => {
      const kept = await cache.match(file);
      // The page's scripts are put in again from here: a browser that keeps scripts compiled
      // beside a worker's copy (Chromium does for those put in while it installs) then starts
      // the next visit without compiling them.
      if (kept && /\.js$/.test(file)) await cache.put(file, kept);
      if (kept) return;
      const response = await fetch(new Request(file, { cache: 'no-cache' }));
      if (!response.ok) throw new Error(file + ': ' + response.status);
      // A dictionary file is kept only when it is the build's (its size and SHA-256 in
      // build.js): a wrong one fails the install, which the next visit tries again.
      const want = (BUILD.checked || {})[file];
      if (want) {
        const buf = await response.clone().arrayBuffer();
        const sum = [...new Uint8Array(await crypto.subtle.digest('SHA-256', buf))]
          .map((b) => b.toString(16).padStart(2, '0')).join('');
        if (buf.byteLength !== want.size || sum !== want.sha256)
          throw new Error(file + ': not the file of this build');
      }
      await cache.put(file, response);
    }));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('tivlo-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== SCOPE.origin) return;
  // The page itself, however it is asked for (with or without index.html, with a query).
  const key = request.mode === 'navigate' ? new URL('index.html', SCOPE).href : request;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
    return hit || fetch(request);
  })());
});
