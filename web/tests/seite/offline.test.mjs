// SPDX-License-Identifier: GPL-3.0-or-later
// The page installed and offline: Chromium finds it installable, with a valid manifest and
// icons of the sizes it names; once visited it opens and runs with the server gone; a new
// version of the served folder is announced, and „Neu laden“ brings it in with the typed
// program kept.
//   bash scripts/web.sh --test   (or, with the page built: cd web && node --test tests/seite/)

import { test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { AufgabeWaehlen, Aufgabenfenster, Caption, DateiLaden, Dienen, Editorzeilen, Firefox, NurChromium, Oeffnen, Quellen, Seite, SeitenTests, Tippen,
    Titel } from "./hilfe.mjs";

const seiten = SeitenTests();

// A PNG's size and whether it has an alpha channel, from its header.
function PngKopf(bytes) {
    assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], "a PNG");
    assert.equal(bytes.toString("latin1", 12, 16), "IHDR");
    return { breite: bytes.readUInt32BE(16), hoehe: bytes.readUInt32BE(20), alpha: (bytes[25] & 4) !== 0 };
}

// The served folder's page once its service worker is active (it keeps the files by then).
async function MitWorker(browser, server) {
    const s = await Oeffnen(browser, server);
    await s.seite.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    return s;
}

// A copy of the built folder, served on its own, so that a test can change or stop it.
async function EigeneSeite() {
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-offline-"));
    cpSync(Seite, ordner, { recursive: true });
    const server = await Dienen(ordner);
    return {
        ordner, server,
        schliessen() {
            server.closeAllConnections();
            server.close();
        },
        weg() {
            this.schliessen();
            rmSync(ordner, { recursive: true });
        },
    };
}

// In the browser's own profile: a private window (each test's fresh context) installs nothing.
test("Installierbar: Chromium findet Manifest und Symbole ohne Fehler", { skip: NurChromium("Chromium's own check of the manifest, over CDP") }, async () => {
    const seite = await seiten.browser.newPage();
    try {
        await seite.goto(`http://127.0.0.1:${seiten.server.address().port}/`);
        await seite.waitForSelector("body[data-bereit]");
        const cdp = await seite.createCDPSession();
        const manifest = await cdp.send("Page.getAppManifest");
        assert.deepEqual(manifest.errors, []);
        assert.match(manifest.url, /\/zifferkiste\.webmanifest$/);
        const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
        assert.deepEqual(installabilityErrors, []);
    } finally {
        await seite.close();
    }
});

test("Manifest und Symbole: relativ zum Ordner, jede Größe wie angegeben, maskierbare ohne Transparenz", async () => {
    const basis = `http://127.0.0.1:${seiten.server.address().port}/`;
    const antwort = await fetch(`${basis}zifferkiste.webmanifest`);
    assert.equal(antwort.headers.get("content-type"), "application/manifest+json");
    const m = await antwort.json();
    assert.equal(m.lang, "de");
    assert.equal(m.display, "standalone");
    assert.equal(m.start_url, "./");
    assert.equal(m.scope, "./");
    assert.equal(m.theme_color, "#2b5fa8");
    const pngs = m.icons.filter((i) => i.type === "image/png");
    for (const zweck of ["any", "maskable"])
        assert.deepEqual(pngs.filter((i) => i.purpose === zweck).map((i) => i.sizes).sort(), ["192x192", "512x512"], zweck);
    // The page's own links: the home screen icon of iOS beside the manifest's.
    const html = await (await fetch(basis)).text();
    const apple = html.match(/<link rel="apple-touch-icon" href="([^"]+)">/)[1];
    for (const { src, sizes, purpose } of [...pngs, { src: apple, sizes: "180x180", purpose: "maskable" }]) {
        const a = await fetch(new URL(src, antwort.url));
        assert.equal(a.status, 200, src);
        assert.equal(a.headers.get("content-type"), "image/png", src);
        const kopf = PngKopf(Buffer.from(await a.arrayBuffer()));
        assert.equal(`${kopf.breite}x${kopf.hoehe}`, sizes, src);
        // A shape cut from a maskable icon (and iOS's, which fills transparency black) is all background.
        if (purpose === "maskable") assert.equal(kopf.alpha, false, src);
    }
    const svg = await fetch(new URL(m.icons.find((i) => i.type === "image/svg+xml").src, antwort.url));
    assert.equal(svg.status, 200);
});

test("Offline: der zweite Besuch ohne Server gibt die ganze Seite: Aufgabe prüfen, Lauf und Hilfe", async () => {
    const eigene = await EigeneSeite();
    const adresse = `http://127.0.0.1:${eigene.server.address().port}/`;
    const erste = await MitWorker(seiten.browser, eigene.server);
    try {
        eigene.schliessen();
        const seite = erste.seite;
        await seite.setOfflineMode(true);
        await seite.goto(adresse);
        await seite.waitForSelector("body[data-bereit]");
        assert.equal(await seite.evaluate(() => navigator.serviceWorker.controller !== null), true);
        // The task check, in a worker of its own with a module of its own, from the cache too.
        await DateiLaden(seite, path.join(Quellen, "data/Programme/summe.zkp"));
        await AufgabeWaehlen(seite, path.join(Quellen, "data/Aufgaben/summe.json"));
        assert.equal((await Aufgabenfenster(seite)).ergebnis, "4 von 4 Fällen bestanden");
        await seite.keyboard.press("Escape");
        await seite.waitForSelector("#F_Aufgabe:not([open])");
        await Tippen(seite, "cload 6\ncmult 7\nstore 1\nend\n");
        await seite.click("#SB_Uebergabe");
        await seite.click("#SB_Run");
        await seite.waitForFunction(() => document.querySelector("title").textContent.includes("fertig"));
        assert.equal(await Titel(seite), Caption("fertig"));
        assert.equal(await seite.$eval("#E_Akku", (e) => e.value), "42");
        await seite.click("#SB_help");
        await seite.waitForFunction(() => document.getElementById("RE_Hilfe").value.includes("cload"));
        assert.equal(await seite.evaluate(() => fetch("zifferkiste.html").then(() => "da", () => "fehlt")), "fehlt",
            "the single file is not kept");
        assert.deepEqual(erste.fremde, []);
        // Firefox reports the failed fetch just asked for as a page error as well.
        const erwartet = (f) => Firefox && f.includes("zifferkiste.html") && f.includes("ServiceWorker");
        assert.deepEqual(erste.fehler.filter((f) => !erwartet(f)), []);
    } finally {
        await erste.kontext.close();
        eigene.weg();
    }
});

test("Neue Version: eine eigene Zeile meldet sie, „Neu laden“ bringt sie, das getippte Programm bleibt", async () => {
    const eigene = await EigeneSeite();
    const { seite, kontext, fehler } = await MitWorker(seiten.browser, eigene.server);
    const fragen = [];
    seite.on("dialog", (d) => {
        fragen.push(d.type());
        void d.dismiss();
    });
    try {
        const alteVorraete = await seite.evaluate(() => caches.keys());
        assert.equal(alteVorraete.length, 1);
        const programm = "cload 3\nstore 1\nend\n";
        await Tippen(seite, programm);
        assert.equal(await seite.$eval("#NeueVersion", (z) => z.hidden), true);

        // The next build: a changed page and a worker named for it.
        const datei = (name) => path.join(eigene.ordner, name);
        writeFileSync(datei("index.html"), readFileSync(datei("index.html"), "utf8")
            .replace("<head>", '<head>\n<meta name="zk-fassung" content="2">'));
        writeFileSync(datei("vorrat.js"), readFileSync(datei("vorrat.js"), "utf8").replace(alteVorraete[0], "zifferkiste-neu"));
        await seite.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
        await seite.waitForSelector("#NeueVersion:not([hidden])");
        assert.equal(await seite.$eval("#NeueVersion span", (s) => s.textContent), "Eine neue Version der Zifferkiste ist geladen.");
        assert.equal(await seite.$("meta[name=zk-fassung]"), null, "the old version until asked");

        await Promise.all([seite.waitForNavigation(), seite.click("#NeuLaden")]);
        await seite.waitForSelector("body[data-bereit]");
        assert.notEqual(await seite.$("meta[name=zk-fassung]"), null, "the new version");
        assert.deepEqual(await seite.evaluate(() => caches.keys()), ["zifferkiste-neu"], "the old cache removed");
        assert.deepEqual(await Editorzeilen(seite), programm.split("\n"));
        assert.equal(await seite.$eval("#RE_Editor", (e) => e.textContent.includes("store 1")), true);
        assert.equal(await seite.$eval("#NeueVersion", (z) => z.hidden), true);
        assert.deepEqual(fragen, [], "the reload asks nothing");
        assert.deepEqual(fehler, []);
    } finally {
        await kontext.close();
        eigene.weg();
    }
});
