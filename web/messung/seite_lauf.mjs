// SPDX-License-Identifier: GPL-3.0-or-later
// The page's full run at pause 0, measured in headless Chromium, in one run beside the same
// module run headless in the same tab (batches of about a quarter millisecond, nothing drawn):
// - the counting loop and the loop that stores every 5th step (those of messung.mjs), each
//   started as a user starts it (the editor, SB_Uebergabe, SB_Run): seconds, steps per second,
//   frames per second and the longest gap between two frames, in three rounds, headless and
//   page in turns; then the ratio of each side's best round;
// - a click on SB_Stop during a long run: the time until the caption reads „abgebrochen“;
// - scrolling the full trace to its middle and its end: the time until it is drawn.
// Needs the built page (bash scripts/web.sh --bauen). Not part of the tests.
//   cd web && node messung/seite_lauf.mjs
import { readFileSync } from "node:fs";
import path from "node:path";
import { Anzeige, Box, BoxKnopf, Browser, Dienen, Oeffnen, Quellen, Tippen, Titel } from "../tests/seite/hilfe.mjs";

// The counting loop runs about as long as the store loop, which ends with a full trace.
const Programme = {
    Zaehlschleife: "cload 1\nstore 1\ncload 300000000\njzero 7\nsub 1\ngoto 4\nend\n",
    Speicherschleife:
        "cload 1\nstore 2\ncload 4000000\nstore 1\nload 1\nsub 2\nstore 1\njzero 9\ngoto 5\nend\n",
};
const Abbrueche = 5;
const Runden = 3;

// The module's own wrapper, in the tab as a module script: window.zkKopflos runs a program as
// messung.mjs does, one batch per call, and says its steps and seconds.
async function KopflosEinrichten(seite) {
    const kiste = readFileSync(path.join(Quellen, "web/kern/kiste.mjs"), "utf8");
    const url = `data:text/javascript;base64,${Buffer.from(kiste).toString("base64")}`;
    await seite.addScriptTag({
        type: "module",
        content: `import { Kiste, Laufende } from "${url}";
const modul = await ZifferkisteKern();
window.zkKopflos = (programm, grenze = -1) => {
    const k = new Kiste(modul);
    k.zeilenSetzen(programm);
    k.uebergeben();
    const anfang = performance.now();
    let stand = k.starten(grenze, 0);
    while (stand === Laufende.Laeuft) stand = k.weiter(-1, 0);
    const sekunden = (performance.now() - anfang) / 1000;
    const m = k.maschine();
    const akku = k.akkuText();
    k.freigeben();
    return { schritte: m.laufschritte, sekunden, akku };
};`,
    });
    await seite.waitForFunction(() => typeof window.zkKopflos === "function");
}

// Frames counted from now on, with the longest gap between two.
function BilderZaehlen(seite) {
    return seite.evaluate(() => {
        const z = (globalThis.zkBilder = { n: 0, luecke: 0, letztes: performance.now(), an: true });
        const bild = (t) => {
            if (!z.an) return;
            z.luecke = Math.max(z.luecke, t - z.letztes);
            z.letztes = t;
            z.n++;
            requestAnimationFrame(bild);
        };
        requestAnimationFrame(bild);
    });
}

// A full run from SB_Run to the caption's end, and the box it may end with.
async function SeitenLauf(seite, programm) {
    await Tippen(seite, programm);
    await seite.click("#SB_Uebergabe");
    await BilderZaehlen(seite);
    const anfang = Date.now();
    await seite.click("#SB_Run");
    await seite.waitForFunction(() => !document.querySelector("title").textContent.includes("arbeitet") ||
        document.querySelector("#Box[open]"), { timeout: 600_000, polling: 20 });
    const sekunden = (Date.now() - anfang) / 1000;
    const bilder = await seite.evaluate(() => { globalThis.zkBilder.an = false; return globalThis.zkBilder; });
    let meldung = "";
    if (await seite.$("#Box[open]")) {
        meldung = (await Box(seite)).text.replace(/\n/g, " ");
        await BoxKnopf(seite, "OK");
    }
    return { sekunden, bilder, meldung, anzeige: await Anzeige(seite) };
}

const server = await Dienen();
const browser = await Browser();
try {
    const { seite, kontext } = await Oeffnen(browser, server, { breite: 1280, hoehe: 800 });
    console.log(`Chromium: ${await browser.version()}`);
    await KopflosEinrichten(seite);
    const rate = (schritte, sekunden) => (schritte / sekunden / 1e6).toFixed(1);
    for (const [name, programm] of Object.entries(Programme)) {
        // A million steps first, so that the headless run's code is warm as the page's is.
        await seite.evaluate((p) => window.zkKopflos(p, 1_000_000), programm);
        // In turns, three times; the first round runs on memory the modules have not used yet
        // (touching a page of it the first time is slow, and a full trace takes a quarter
        // gigabyte), the later ones on memory they have used and freed. Each side's best counts,
        // as in messung.mjs: the machine is shared and its load moves single runs by half.
        let besterK = Infinity;
        let besteS = Infinity;
        for (let runde = 1; runde <= Runden; ++runde) {
            const k = await seite.evaluate((p) => window.zkKopflos(p), programm);
            const s = await SeitenLauf(seite, programm);
            besterK = Math.min(besterK, k.sekunden);
            besteS = Math.min(besteS, s.sekunden);
            console.log(`${name}, Runde ${runde}: ohne Seite ${k.schritte} Schritte in ${k.sekunden.toFixed(2)} s ` +
                `= ${rate(k.schritte, k.sekunden)} Mio./s; die Seite (SB_Run) ${s.sekunden.toFixed(2)} s ` +
                `= ${rate(k.schritte, s.sekunden)} Mio./s (${(k.sekunden / s.sekunden).toFixed(2)}); ` +
                `${s.bilder.n} Bilder (${(s.bilder.n / s.sekunden).toFixed(1)} je s), ` +
                `längste Lücke ${s.bilder.luecke.toFixed(1)} ms`);
            if (runde === 1) {
                console.log(`${name}: Ende ${await Titel(seite)}, Akku ${s.anzeige.akku} (ohne Seite ${k.akku})` +
                    `${s.meldung ? `, Meldung: ${s.meldung}` : ""}`);
            }
        }
        console.log(`${name}: Seite / ohne Seite, je die beste Runde: ${(besterK / besteS).toFixed(2)}`);
    }

    // The full trace, scrolled.
    for (const [name, anteil] of [["Mitte", 0.5], ["Ende", 1]]) {
        const r = await seite.evaluate(async (anteil) => {
            const g = document.getElementById("SG_Daten");
            const t0 = performance.now();
            g.scrollTop = anteil * (g.scrollHeight - g.clientHeight);
            await new Promise((f) => requestAnimationFrame(() => requestAnimationFrame(f)));
            const zelle = g.querySelector('.zk-reihen [data-col="1"]');
            return { ms: performance.now() - t0, zeile: zelle.dataset.row, zellen: g.querySelectorAll("[data-row]").length };
        }, anteil);
        console.log(`Protokoll gerollt zur ${name}: ${r.ms.toFixed(1)} ms bis zum zweiten Bild, oberste Zeile ${r.zeile}, ` +
            `${r.zellen} Zellen im Dokument`);
    }

    // Abbrechen during a long run: from the click's event to the caption's word.
    await Tippen(seite, "cload 1\nstore 1\ncload 2000000000\njzero 7\nsub 1\ngoto 4\nend\n");
    const zeiten = [];
    for (let i = 0; i < Abbrueche; ++i) {
        await seite.click("#SB_Uebergabe");
        await seite.click("#SB_Run");
        await new Promise((f) => setTimeout(f, 300 + 100 * i));
        await seite.evaluate(() => {
            globalThis.zkAbbruch = new Promise((fertig) => {
                let klick = 0;
                document.getElementById("SB_Stop").addEventListener("click", () => { klick = performance.now(); },
                    { capture: true, once: true });
                const t = document.querySelector("title");
                new MutationObserver((_, b) => {
                    if (klick && t.textContent.includes("abgebrochen")) {
                        b.disconnect();
                        fertig(performance.now() - klick);
                    }
                }).observe(t, { childList: true, characterData: true, subtree: true });
            });
        });
        await seite.click("#SB_Stop");
        zeiten.push(await seite.evaluate(() => globalThis.zkAbbruch));
    }
    console.log(`Abbrechen bis „abgebrochen“: ${zeiten.map((z) => z.toFixed(1)).join(", ")} ms ` +
        `(höchstens ${Math.max(...zeiten).toFixed(1)} ms)`);
    await kontext.close();
} finally {
    await browser.close();
    server.close();
}
