// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker: it keeps every file of the page in a cache of this version
// (ZK_VORRAT, named and listed by vorrat.mjs at build time), so that the page opens and runs
// without the network once it has been visited. A new version waits until the page says
// „Neu laden“ (seite/neue_version.ts), then takes over and removes the older caches.
/* global ZK_VORRAT, ZK_DATEIEN */

const Vorrat = ZK_VORRAT;
const Dateien = ZK_DATEIEN;
const Praefix = "zifferkiste-";

// Asked past the HTTP cache's freshness: a server that lets the files be cached must not hand
// an older file into a new version.
self.addEventListener("install", (e) => {
    e.waitUntil(caches.open(Vorrat).then((v) => v.addAll(Dateien.map((d) => new Request(d, { cache: "no-cache" })))));
});

self.addEventListener("activate", (e) => {
    e.waitUntil(caches.keys().then((namen) =>
        Promise.all(namen.filter((n) => n.startsWith(Praefix) && n !== Vorrat).map((n) => caches.delete(n)))));
});

self.addEventListener("message", (e) => {
    if (e.data === "uebernehmen") void self.skipWaiting();
});

const ordner = new URL("./", self.location.href).href;

// The page's own files from the cache; the folder itself (with a link's query) is its
// index.html; anything else goes to the network as without a worker.
self.addEventListener("fetch", (e) => {
    const anfrage = e.request;
    if (anfrage.method !== "GET") return;
    const url = new URL(anfrage.url);
    url.hash = "";
    const seite = anfrage.mode === "navigate" && (url.pathname === new URL(ordner).pathname
        || url.href.split("?")[0] === `${ordner}index.html`);
    e.respondWith(caches.open(Vorrat)
        .then((v) => (seite ? v.match("index.html") : v.match(anfrage)))
        .then((treffer) => treffer ?? fetch(anfrage)));
});
