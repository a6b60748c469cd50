// SPDX-License-Identifier: GPL-3.0-or-later
// "Aufgabe prüfen" with many cases, in headless Chromium beside native zkrun: a task of n cases
// for data/Programme/summe_eingabe.zkp (n in cell 1, from 0 to 19 in turn, every case passes),
// checked by the page from the click on „Aufgabe prüfen …“ to the summary, and by
// `zkrun --aufgabe` on the same task and program. A task of one case gives the page's start-up
// (the worker and its module); each count prints both times and their ratio, with and without
// that start-up. In the page a case in the worker costs about as much as in zkrun; what the
// window does per verdict comes on top.
// Needs the built page (bash scripts/web.sh --bauen) and native zkrun (build/tools/zkrun).
// Not part of the tests.
//   cd web && node messung/aufgabe_faelle.mjs [ANZAHL ...]   (without: 2000 100000)
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { AufgabeWaehlen, Browser, DateiLaden, Dienen, Oeffnen, Quellen } from "../tests/seite/hilfe.mjs";

const Runden = 3;
const Anzahlen = process.argv.length > 2 ? process.argv.slice(2).map(Number) : [2000, 100_000];
const Programm = path.join(Quellen, "data/Programme/summe_eingabe.zkp");
const Zkrun = process.env.ZK_NATIV ?? path.join(Quellen, "build/tools/zkrun");
const ordner = mkdtempSync(path.join(tmpdir(), "zk-faelle-"));

function Aufgabe(n) {
    const faelle = Array.from({ length: n }, (_, i) => {
        const z = i % 20;
        const summe = (z * (z + 1)) / 2;
        return { name: `n = ${z} (${i + 1})`, zellen: { 1: z }, erwartet: { akku: summe, zellen: { 2: summe } } };
    });
    const datei = path.join(ordner, `faelle_${n}.json`);
    writeFileSync(datei, JSON.stringify({ titel: `${n} Fälle`, max_schritte: 2000, faelle }));
    return datei;
}

// zkrun's time for the task, with its verdict line.
function Nativ(datei) {
    const anfang = process.hrtime.bigint();
    const r = spawnSync(Zkrun, ["--aufgabe", datei, "--json", Programm], { encoding: "utf8", maxBuffer: 1 << 28 });
    const sekunden = Number(process.hrtime.bigint() - anfang) / 1e9;
    const bericht = JSON.parse(r.stdout);
    return { sekunden, bericht };
}

// The page's check: from the click on the menu's entry (the file dialog answered by puppeteer
// in between) and from the file's choice to the summary, timed in the page.
async function Seite(seite, datei) {
    await seite.evaluate(() => {
        const z = (globalThis.zkZeiten = {});
        document.addEventListener("click", (e) => {
            if (e.target.closest?.("#Aufgabe_pruefen")) z.klick = performance.now();
        }, { capture: true });
        document.addEventListener("change", () => { z.wahl = performance.now(); }, { capture: true, once: true });
        z.fertig = new Promise((fertig) => {
            new MutationObserver((_, b) => {
                const f = document.getElementById("F_Aufgabe");
                if (f?.open && f.dataset.geprueft !== undefined) {
                    b.disconnect();
                    fertig(performance.now());
                }
            }).observe(document.body, { attributes: true, subtree: true, attributeFilter: ["data-geprueft"] });
        });
    });
    await AufgabeWaehlen(seite, datei);
    const z = await seite.evaluate(async () => {
        const ende = await globalThis.zkZeiten.fertig;
        return { klick: (ende - globalThis.zkZeiten.klick) / 1000, wahl: (ende - globalThis.zkZeiten.wahl) / 1000,
            ergebnis: document.getElementById("L_Ergebnis").textContent };
    }, { timeout: 0 });
    await seite.click("#BB_Schliessen");
    await seite.waitForSelector("#F_Aufgabe:not([open])");
    return z;
}

// The module's own wrapper in the tab, as seite_lauf.mjs sets it up: window.zkKopflos checks
// every case of a task on the program's bytes with no window, a case after the other, and says
// its seconds: what the module alone costs in this browser.
async function KopflosEinrichten(seite) {
    const kiste = readFileSync(path.join(Quellen, "web/kern/kiste.mjs"), "utf8");
    const url = `data:text/javascript;base64,${Buffer.from(kiste).toString("base64")}`;
    await seite.addScriptTag({
        type: "module",
        content: `import { Kiste } from "${url}";
const modul = await ZifferkisteKern();
window.zkKopflos = (programm, aufgabe) => {
    const k = new Kiste(modul);
    k.laden(Uint8Array.from(atob(programm), (c) => c.charCodeAt(0)));
    const anfang = performance.now();
    const n = k.aufgabeLesen(aufgabe, "").faelle.length;
    let bestanden = 0;
    for (let i = 0; i < n; ++i) bestanden += k.aufgabeFallPruefen(i).bestanden ? 1 : 0;
    const sekunden = (performance.now() - anfang) / 1000;
    k.freigeben();
    return { sekunden, bestanden };
};`,
    });
    await seite.waitForFunction(() => typeof window.zkKopflos === "function");
}

const server = await Dienen();
const browser = await Browser();
try {
    const { seite, kontext } = await Oeffnen(browser, server, { breite: 1280, hoehe: 800 });
    seite.setDefaultTimeout(0);
    console.log(`Chromium: ${await browser.version()}`);
    await KopflosEinrichten(seite);
    await DateiLaden(seite, Programm);
    const programm = readFileSync(Programm).toString("base64");
    // The best of a few: the first start compiles the module in the worker for the first time.
    let start = Infinity;
    for (let runde = 0; runde <= Runden; ++runde) start = Math.min(start, (await Seite(seite, Aufgabe(1))).klick);
    console.log(`Start-up (1 Fall, die beste von ${Runden + 1} Runden): ${start.toFixed(3)} s ab dem Klick`);
    for (const n of Anzahlen) {
        const datei = Aufgabe(n);
        // Each side's best of its rounds counts, as in messung.mjs: the machine is shared, and
        // its load moves single runs by half.
        const runden = n <= 10_000 ? Runden : 1;
        let nativ = Infinity;
        let klick = Infinity;
        let kopflos = Infinity;
        for (let runde = 1; runde <= runden; ++runde) {
            const z = Nativ(datei);
            const s = await Seite(seite, datei);
            const k = await seite.evaluate((p, a) => window.zkKopflos(p, a), programm, readFileSync(datei, "utf8"));
            nativ = Math.min(nativ, z.sekunden);
            klick = Math.min(klick, s.klick);
            kopflos = Math.min(kopflos, k.sekunden);
            console.log(`${n} Fälle, Runde ${runde}: Seite ${s.klick.toFixed(3)} s ab dem Klick ` +
                `(${s.wahl.toFixed(3)} s ab der Wahl), „${s.ergebnis}“; zkrun ${z.sekunden.toFixed(3)} s ` +
                `(${z.bericht.dateien[0].bestanden}/${n}); das Modul allein im Tab ${k.sekunden.toFixed(3)} s ` +
                `(${k.bestanden}/${n})`);
        }
        const grenze = 3 * nativ + start;
        console.log(`${n} Fälle, je die beste Runde: Seite ${klick.toFixed(3)} s, zkrun ${nativ.toFixed(3)} s, ` +
            `Seite / zkrun ${(klick / nativ).toFixed(1)}, ohne Start-up ${((klick - start) / nativ).toFixed(1)}; ` +
            `Ziel 3 × zkrun + Start-up = ${grenze.toFixed(3)} s: ${klick <= grenze ? "erreicht" : "verfehlt"}`);
    }
    await kontext.close();
} finally {
    await browser.close();
    server.close();
    rmSync(ordner, { recursive: true });
}
