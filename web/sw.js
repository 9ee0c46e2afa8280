// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's service worker: on the first visit it keeps every file of the game in one cache,
// and from then on serves the game from there, so that it starts at once and plays with no
// network at all. The build writes the list of files and a version drawn from their contents
// (scripts/finish_web.py), so any change to any file makes a new worker: the browser installs
// it beside the running game, and once it has every new file it takes over and drops the old
// cache, and the next visit starts the new version whole. The session log lives in IndexedDB,
// which this worker never touches.
"use strict";

const VERSION = "@SALIM_VERSION@";
const FILES = ["@SALIM_FILES@"];
const CACHE_PREFIX = "salimsem-";
const CACHE = CACHE_PREFIX + VERSION;
// What a visit to the game's own address (the folder) opens.
const START_PAGE = "index.html";

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      // "no-cache" asks the server about each file instead of taking the browser's HTTP cache
      // on trust; an unchanged file costs a short "not modified" answer.
      await cache.addAll(FILES.map((file) => new Request(file, {cache: "no-cache"})));
      await self.skipWaiting();
    })()
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(CACHE_PREFIX) && name !== CACHE) {
          await caches.delete(name);
        }
      }
      await self.clients.claim();
    })()
  );
});

// The cached form of a request, by its address within the worker's folder; null for what is
// not one of the game's files.
function cachedName(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) {
    return null;
  }
  const name = url.pathname.slice(scope.pathname.length);
  if (name === "") {
    return START_PAGE;
  }
  return FILES.includes(name) ? name : null;
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") {
    return;
  }
  const name = cachedName(event.request);
  if (name === null) {
    return;
  }
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const hit = await cache.match(new URL(name, self.registration.scope).href);
      // A file missing from the cache (storage cleared under the worker) comes from the network.
      return hit || fetch(event.request);
    })()
  );
});
