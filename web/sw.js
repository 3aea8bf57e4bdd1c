// Zelkor's service worker: keeps the page's files so that it opens without a network.
//
// The files of one build are kept together: each build has a cache of its own, named after the
// build, filled when this worker installs with every file fetched afresh and checked against the
// hash the build recorded (a file of another build, or a failed fetch, fails the install and
// leaves nothing behind). The pages are served from that cache alone; the cache of the build
// before stays in use until this worker takes over, when the page's last tab has closed, and is
// only then deleted. A new build brings a new worker, since the build's name and hashes are
// written into this file when the page is built (cmake/WebBuildId.cmake). Anything else (a
// script the page runs for tests) goes to the network.
const BUILD = "@ZK_BUILD_ID@";
// Each file of the build and the SHA-256 of its bytes, in hex.
const HASHES = @ZK_BUILD_HASHES@;
const CACHE_PREFIX = "zelkor";
const CACHE = CACHE_PREFIX + "-" + BUILD;
const scope = new URL(self.registration.scope);
// The page's address without a file name is its index.html.
const FILES = Object.keys(HASHES).map((file) => ({ file, hash: HASHES[file] }))
                    .concat([{ file: "./", hash: HASHES["index.html"] }]);
const keptUrls = new Set(FILES.map(({ file }) => new URL(file, scope).href));

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// The file fetched past the browser's HTTP cache, as a response to keep; fails unless it is the
// build's own file.
async function fetchChecked({ file, hash }) {
  const response = await fetch(new Request(new URL(file, scope).href, { cache: "reload" }));
  if (!response.ok) throw new Error(file + ": HTTP " + response.status);
  const bytes = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest("SHA-256", bytes)) !== hash)
    throw new Error(file + " is not the file of build " + BUILD);
  return new Response(bytes, { status: response.status, statusText: response.statusText,
                               headers: response.headers });
}

// Every file is fetched and checked before any is kept, so the cache is whole or absent.
async function keepBuild() {
  const responses = await Promise.all(FILES.map(fetchChecked));
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(FILES.map(({ file }, i) => cache.put(new URL(file, scope).href,
                                                          responses[i])));
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

async function dropOtherBuilds() {
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
                         .map((name) => caches.delete(name)));
}

self.addEventListener("install", (event) => event.waitUntil(keepBuild()));

self.addEventListener("activate", (event) => {
  event.waitUntil(dropOtherBuilds().then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  url.search = "";
  if (event.request.method !== "GET" || !keptUrls.has(url.href)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(url.href))
                          .then((kept) => kept || fetch(event.request)));
});
