// SPDX-License-Identifier: GPL-3.0-or-later
// The page offline: the service worker (vorrat.js) keeps its files once it has been visited.
// When the worker has fetched a new version, a line of its own says so; „Neu laden“ lets the
// new version take over and reloads the page, whose kept editor text (dateien.ts, Merken)
// brings the program back. The single file from a stick has no worker.

import { Eingebettet } from "./quellen";

export function NeueVersionEinrichten(zeile: HTMLElement, knopf: HTMLElement, vorNeuladen: () => void) {
    if (Eingebettet || !("serviceWorker" in navigator)) return;
    const dienst = navigator.serviceWorker;
    let gewollt = false;
    const neuLaden = () => {
        vorNeuladen();
        location.reload();
    };
    // A first worker taking over is no news; a new one is, also when another tab of the page
    // let it take over.
    const zeigen = () => {
        zeile.hidden = false;
    };
    let registrierung: ServiceWorkerRegistration | null = null;
    const hatteWorker = dienst.controller !== null;
    dienst.addEventListener("controllerchange", () => {
        if (!gewollt && hatteWorker) zeigen();
    });
    // Reloaded once the new worker is active: a page the old one did not control yet (its
    // first visit) sees no change of controller.
    knopf.addEventListener("click", () => {
        const wartend = registrierung?.waiting;
        if (!wartend) return neuLaden();
        gewollt = true;
        wartend.addEventListener("statechange", () => { if (wartend.state === "activated") neuLaden(); });
        wartend.postMessage("uebernehmen");
    });
    dienst.register("vorrat.js").then((r) => {
        registrierung = r;
        const pruefen = () => { if (r.waiting && r.active) zeigen(); };
        pruefen();
        r.addEventListener("updatefound", () => {
            const neu = r.installing;
            neu?.addEventListener("statechange", () => { if (neu.state === "installed") pruefen(); });
        });
    }).catch(() => {
        // No worker (a private window may refuse it): the page works as before, with the network.
    });
}
