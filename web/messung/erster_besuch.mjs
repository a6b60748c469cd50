// SPDX-License-Identifier: GPL-3.0-or-later
// How soon the page can be typed in, in headless Chromium: the time from the start of the
// navigation until body[data-bereit] is set (the editor holds its text and takes input, the
// machine is there: what the tests wait for), and the bytes the page's own requests moved
// over the line (the help text and the instruction table included, the service worker's
// copies not). For
// - the first visit (a fresh profile, nothing cached), unthrottled and throttled (a slow
//   school line, 4 Mbit/s down, 1 Mbit/s up, 40 ms latency, and the CPU 6 times slower),
//   served as it is and with gzip (as a school's server packs text, scripts, style, wasm,
//   SVG and JSON);
// - the second visit with the network cut, from the service worker, at full speed and with
//   the CPU 6 times slower.
// Each figure is the median of the rounds. Needs the built page (bash scripts/web.sh --bauen).
// Not part of the tests.
//   cd web && node messung/erster_besuch.mjs [ORDNER] [--runden N]
import { Browser, Dienen, Seite } from "../tests/seite/hilfe.mjs";

const argumente = process.argv.slice(2);
const rundenStelle = argumente.indexOf("--runden");
const Runden = rundenStelle >= 0 ? Number(argumente.splice(rundenStelle, 2)[1]) : 5;
const Ordner = argumente[0] ?? Seite;

const Langsam = { offline: false, latency: 40, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8 };
const Drossel = 6;

// Marks the moment body[data-bereit] appears, before any script of the page runs.
function BereitMerken() {
    new MutationObserver((_, beobachter) => {
        if (document.body?.hasAttribute("data-bereit")) {
            window.zkBereit = performance.now();
            beobachter.disconnect();
        }
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-bereit"] });
}

// One visit of adresse in seite: milliseconds until ready, and the bytes moved, once the help
// text is in.
async function Besuch(seite, adresse, { netz, cpu = 1 } = {}) {
    const cdp = await seite.createCDPSession();
    await cdp.send("Network.enable");
    if (netz) await cdp.send("Network.emulateNetworkConditions", netz);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu });
    let bytes = 0;
    cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
    await seite.evaluateOnNewDocument(BereitMerken);
    await seite.goto(adresse);
    await seite.waitForSelector("body[data-bereit]");
    await seite.waitForFunction(() => document.getElementById("RE_Hilfe").value !== "", { polling: 50 });
    const ms = await seite.evaluate(() => window.zkBereit);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await cdp.detach();
    return { ms, bytes };
}

async function Erster(browser, adresse, bedingungen) {
    const kontext = await browser.createBrowserContext();
    try {
        return await Besuch(await kontext.newPage(), adresse, bedingungen);
    } finally {
        await kontext.close();
    }
}

// A visit, the worker active, then the same page again with the network cut: null where the
// page has no worker.
async function Zweiter(browser, adresse, cpu) {
    const kontext = await browser.createBrowserContext();
    try {
        const seite = await kontext.newPage();
        await Besuch(seite, adresse);
        const mitWorker = await seite.evaluate(() => Promise.race([
            navigator.serviceWorker.ready.then(() => true), new Promise((r) => setTimeout(() => r(false), 3000))]));
        if (!mitWorker) return null;
        return await Besuch(seite, adresse, { netz: { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 }, cpu });
    } finally {
        await kontext.close();
    }
}

function Median(werte) {
    const s = [...werte].sort((a, b) => a - b);
    return s[Math.floor(s.length / 2)];
}

const browser = await Browser();
const roh = await Dienen(Ordner);
const gzip = await Dienen(Ordner, { gzip: true });
const adresse = (server) => `http://127.0.0.1:${server.address().port}/`;
const faelle = [
    ["Erster Besuch, ungedrosselt, ungepackt", () => Erster(browser, adresse(roh))],
    ["Erster Besuch, ungedrosselt, gzip", () => Erster(browser, adresse(gzip))],
    ["Erster Besuch, langsame Leitung + CPU/6, ungepackt", () => Erster(browser, adresse(roh), { netz: Langsam, cpu: Drossel })],
    ["Erster Besuch, langsame Leitung + CPU/6, gzip", () => Erster(browser, adresse(gzip), { netz: Langsam, cpu: Drossel })],
    ["Zweiter Besuch, offline, ungedrosselt", () => Zweiter(browser, adresse(roh), 1)],
    ["Zweiter Besuch, offline, CPU/6", () => Zweiter(browser, adresse(roh), Drossel)],
];
try {
    console.log(`Ordner ${Ordner}; bereit = body[data-bereit] ab Beginn der Navigation; Median aus ${Runden} Runden`);
    for (const [name, messen] of faelle) {
        const runden = [];
        for (let i = 0; i < Runden; ++i) runden.push(await messen());
        if (runden.includes(null)) {
            console.log(`${name.padEnd(52)} (kein Service Worker)`);
            continue;
        }
        const ms = Median(runden.map((r) => r.ms));
        const kib = Median(runden.map((r) => r.bytes)) / 1024;
        console.log(`${name.padEnd(52)} ${ms.toFixed(0).padStart(6)} ms  ${kib.toFixed(0).padStart(5)} KiB übertragen`);
    }
} finally {
    await browser.close();
    roh.close();
    gzip.close();
}
