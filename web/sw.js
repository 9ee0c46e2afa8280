// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's service worker: on the first visit it keeps every file of the game in one cache,
// and from then on serves the game from there, so that it starts at once and plays with no
// network at all. The build writes the list of files with a SHA-256 hash of each and a
// version drawn from them all (scripts/finish_web.py), so any change to any file makes a new
// worker.
//
// A new worker keeps only a whole build: it checks every file it fetches against its hash,
// and a file of another build (a visit while the host is half-way through an upload, or a
// cache on the way that serves an old copy) fails the installation, so the old worker and its
// cache stay as they were and the update is tried again on a later visit. A new worker never
// takes over a running game, whose scripts would then be served the new build's files: it
// waits until every window of the old version has closed, and the next start runs the new
// version whole. Its caches are named by the worker's scope, so two copies of the game in two
// folders of one host keep theirs. The session log lives in IndexedDB, which this worker never
// touches.
"use strict";

const VERSION = "@SALIM_VERSION@";
// Every file of the build and the hex SHA-256 of its bytes.
const FILES = {"@SALIM_FILES@": ""};
const SCOPE = self.registration.scope;
const CACHE_PREFIX = "salimsem " + SCOPE + " ";
const CACHE = CACHE_PREFIX + VERSION;
// What a visit to the game's own address (the folder) opens.
const START_PAGE = "index.html";

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// A file of this build, or an error when the server has another build's.
async function fetchChecked(name) {
  const expected = FILES[name];
  // The page has just fetched most of the files: the browser's HTTP cache has them, whatever
  // their age, and the hash tells whether a copy is this build's, so they cost nothing on the
  // wire even from a host that sends no validators. A copy of another build is asked for again
  // ("no-cache": an unchanged file costs a short "not modified" answer), and once more past any
  // cache on the way.
  const addresses = [
    new Request(name, {cache: "force-cache"}),
    new Request(name, {cache: "no-cache"}),
    new Request(name + "?v=" + VERSION, {cache: "reload"}),
  ];
  for (const request of addresses) {
    const response = await fetch(request);
    if (!response.ok) {
      continue;
    }
    const digest = hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
    if (digest === expected) {
      return response;
    }
  }
  throw new Error(name + " on the server is not the file of build " + VERSION);
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      // Every file is fetched and checked before any is kept, so a cache holds a whole build.
      const names = Object.keys(FILES);
      const responses = await Promise.all(names.map(fetchChecked));
      await caches.delete(CACHE);
      const cache = await caches.open(CACHE);
      try {
        await Promise.all(names.map((name, index) => cache.put(new URL(name, SCOPE).href, responses[index])));
      } catch (error) {
        await caches.delete(CACHE);
        throw error;
      }
    })()
  );
});

// Whether a cache of the worker before this one (named without its scope) belongs to this
// copy of the game: it holds this folder's start page.
async function isOwnUnscopedCache(name) {
  if (!/^salimsem-[0-9a-f]+$/.test(name)) {
    return false;
  }
  const cache = await caches.open(name);
  return Boolean(await cache.match(new URL(START_PAGE, SCOPE).href));
}

self.addEventListener("activate", (event) => {
  // No window of the old version is open any more: its caches go, and only this copy's.
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if ((name.startsWith(CACHE_PREFIX) && name !== CACHE) || (await isOwnUnscopedCache(name))) {
          await caches.delete(name);
        }
      }
    })()
  );
});

// The cached form of a request, by its address within the worker's folder; null for what is
// not one of the game's files.
function cachedName(request) {
  const url = new URL(request.url);
  const scope = new URL(SCOPE);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) {
    return null;
  }
  const name = url.pathname.slice(scope.pathname.length);
  if (name === "") {
    return START_PAGE;
  }
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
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
      const hit = await cache.match(new URL(name, SCOPE).href);
      // A file missing from the cache (storage cleared under the worker) comes from the network.
      return hit || fetch(event.request);
    })()
  );
});
