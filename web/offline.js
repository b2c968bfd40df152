// The folder version, served from a web server, keeps its files for offline use through its service
// worker (sw.js beside the page). Only the folder version carries this script: a page opened from
// file:// can have no service worker. Without one (an old browser, plain http to another machine)
// the page works as before, online.
"use strict";

if ("serviceWorker" in navigator && window.isSecureContext) {
  // The browser asks the server for sw.js on each visit, past its own cache, so a changed build is
  // seen at once.
  navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch((error) => console.warn(error));
}
