// Zelkor's service worker: keeps the page's files so that it opens without a network. The files
// are served from the cache at once, and fetched again in the background to keep the cache up to
// date for the next visit. Anything else (a script the page runs for tests) goes to the network.
const CACHE = "zelkor";
const FILES = ["./", "index.html", "zelkor-page.js", "zelkor-a11y.js", "zelkor.js", "zelkor.wasm",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];
const scope = new URL(self.registration.scope);
const keptUrls = new Set(FILES.map((file) => new URL(file, scope).href));

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
                        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  url.search = "";
  if (event.request.method !== "GET" || !keptUrls.has(url.href)) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(url.href);
    const fresh = fetch(url.href).then((response) => {
      if (response.ok) cache.put(url.href, response.clone());
      return response;
    });
    if (kept) {
      event.waitUntil(fresh.catch(() => undefined));
      return kept;
    }
    return fresh;
  }));
});
