// The folder version's service worker: it keeps the page, the module, the manifest and the icons,
// so that the app starts with no network once it has been visited. While the server answers, every
// file comes from it (each answer also renewing the kept copy), so a changed build is what the next
// visit shows; when the server does not answer in time, or not at all, the kept copy is used.
// assemble_page.py fills in the files and the build they belong to: a changed build is a changed
// worker, which fetches its files anew and drops the copies of the build before.
"use strict";

const BUILD = "/*BUILD*/";
const FILES = /*FILES*/;
const CACHE = `grafexp-${BUILD}`;
// How long a slow network is waited for before the kept copy is shown.
const NETWORK_WAIT_MS = 4000;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("grafexp-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

function keptFile(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const file = url.pathname.slice(scope.pathname.length) || "./";
  return FILES.includes(file) ? file : null;
}

async function fromNetworkElseKept(request, file) {
  const cache = await caches.open(CACHE);
  const fromNetwork = fetch(request.url, { cache: "no-cache", credentials: "same-origin" }).then(async (response) => {
    if (response.ok) await cache.put(file, response.clone());
    return response;
  });
  const kept = await cache.match(file);
  if (!kept) return fromNetwork;
  const waited = new Promise((resolve) => setTimeout(() => resolve(kept), NETWORK_WAIT_MS));
  return Promise.race([fromNetwork.then((response) => (response.ok ? response : kept), () => kept), waited]);
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const file = keptFile(new URL(event.request.url));
  if (file) event.respondWith(fromNetworkElseKept(event.request, file));
});
