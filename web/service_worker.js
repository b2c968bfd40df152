// The folder version's service worker: it keeps the page, the module, the manifest and the icons,
// so that the app starts with no network once it has been visited. While the server answers, every
// file comes from it (each answer also renewing the kept copy), so a changed build is what the next
// visit shows; when the server does not answer in time, or not at all, the kept copy is used.
// assemble_page.py fills in the files and the build they belong to: a changed build is a changed
// worker, which fetches its files anew and drops the copies of the build before. The module is
// named with its build's tag, as its page asks for it: a page of another build (one newer than this
// worker, while the new worker cannot yet install) is never answered with this worker's module,
// fetched or kept; its request goes to the server untouched.
"use strict";

const BUILD = "/*BUILD*/";
const FILES = /*FILES*/;
const CACHE = `grafexp-${BUILD}`;
const MODULE = "grafexp.wasm";
// The SHA-256 of the module's file as built (gzipped) and of the module it unpacks to, which is what
// arrives from a server that sends the file as gzip-encoded.
const MODULE_SHA256S = "/*MODULE_SHA256S*/";
// How long a slow network is waited for before the kept copy is shown.
const NETWORK_WAIT_MS = 4000;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(async (file) => {
      const response = await fetch(new Request(file, { cache: "reload" }));
      if (!(await keepable(file, response))) throw new Error(`${file}: ${response.status}, not this build's`);
      await cache.put(file, response);
    }));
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
  const kept = file === MODULE ? file + url.search : file;
  return FILES.includes(kept) ? kept : null;
}

function hex(digest) {
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// Whether an answer may be kept, and given in place of the kept copy: a good one, and for the
// module the very bytes of this build's (a server may answer 200 with a web page, or a file cut short).
async function keepable(file, response) {
  if (!response.ok) return false;
  if (!file.startsWith(`${MODULE}?`)) return true;
  return MODULE_SHA256S.includes(hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer())));
}

async function fromNetworkElseKept(request, file) {
  const cache = await caches.open(CACHE);
  const fromNetwork = fetch(request.url, { cache: "no-cache", credentials: "same-origin" }).then(async (response) => {
    const good = await keepable(file, response);
    if (good) await cache.put(file, response.clone());
    return { response, good };
  });
  const kept = await cache.match(file);
  if (!kept) return fromNetwork.then(({ response }) => response);
  const waited = new Promise((resolve) => setTimeout(() => resolve(kept), NETWORK_WAIT_MS));
  return Promise.race([fromNetwork.then(({ response, good }) => (good ? response : kept), () => kept), waited]);
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const file = keptFile(new URL(event.request.url));
  if (file) event.respondWith(fromNetworkElseKept(event.request, file));
});
