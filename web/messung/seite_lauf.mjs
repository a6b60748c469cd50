// SPDX-License-Identifier: GPL-3.0-or-later
// The page's full run measured in headless Chromium: a loop that stores every third step runs
// at pause 0 until the trace is full or the machine stops, as a user would start it (the
// editor, SB_Uebergabe, SB_Run). Prints the run's time, the trace's rows, the frames drawn
// meanwhile and the longest gap between two frames, then scrolls the grid to its middle and
// its end and prints how long each drawing took. Needs the built page (bash scripts/web.sh
// --bauen). Not part of the tests.
//   node messung/seite_lauf.mjs
import { Anzeige, Box, BoxKnopf, Browser, Dienen, Oeffnen, Titel } from "../tests/seite/hilfe.mjs";

const programm = "cload 0\nstore 1\ncadd 1\ngoto 2\n";
const server = await Dienen();
const browser = await Browser();
try {
    const { seite, kontext } = await Oeffnen(browser, server, { breite: 1280, hoehe: 800 });
    await seite.click("#RE_Editor");
    await seite.keyboard.down("Control");
    await seite.keyboard.press("a");
    await seite.keyboard.up("Control");
    await seite.keyboard.type(programm);
    await seite.click("#SB_Uebergabe");
    // Frames counted from the start of the run.
    await seite.evaluate(() => {
        const z = (globalThis.zkBilder = { n: 0, luecke: 0, letztes: performance.now() });
        const bild = (t) => {
            z.luecke = Math.max(z.luecke, t - z.letztes);
            z.letztes = t;
            z.n++;
            requestAnimationFrame(bild);
        };
        requestAnimationFrame(bild);
    });
    const anfang = Date.now();
    await seite.click("#SB_Run");
    await seite.waitForFunction(() => !document.querySelector("title").textContent.includes("arbeitet") ||
        document.querySelector("#Box[open]"), { timeout: 600_000, polling: 200 });
    const sekunden = (Date.now() - anfang) / 1000;
    const bilder = await seite.evaluate(() => globalThis.zkBilder);
    let meldung = "";
    if (await seite.$("#Box[open]")) {
        meldung = (await Box(seite)).text.replace(/\n/g, " ");
        await BoxKnopf(seite, "OK");
    }
    const zeilen = Number(await seite.$eval("#SG_Daten", (g) => g.getAttribute("aria-rowcount")));
    console.log(`Lauf: ${sekunden.toFixed(2)} s, ${zeilen - 1} Protokollzeilen, ${(3 * (zeilen - 1) / sekunden / 1e6).toFixed(1)} Mio. Schritte/s (etwa 3 je Zeile)`);
    console.log(`Bilder: ${bilder.n} in ${sekunden.toFixed(2)} s (${(bilder.n / sekunden).toFixed(1)} je s), längste Lücke ${bilder.luecke.toFixed(1)} ms`);
    console.log(`Ende: ${await Titel(seite)} | ${JSON.stringify(await Anzeige(seite))}${meldung ? ` | Meldung: ${meldung}` : ""}`);
    for (const [name, anteil] of [["Mitte", 0.5], ["Ende", 1]]) {
        const r = await seite.evaluate(async (anteil) => {
            const g = document.getElementById("SG_Daten");
            const t0 = performance.now();
            g.scrollTop = anteil * (g.scrollHeight - g.clientHeight);
            await new Promise((f) => requestAnimationFrame(() => requestAnimationFrame(f)));
            const zelle = g.querySelector('.zk-reihen [data-col="1"]');
            return { ms: performance.now() - t0, zeile: zelle.dataset.row, wert: zelle.textContent,
                zellen: g.querySelectorAll("[data-row]").length };
        }, anteil);
        console.log(`Rollen zur ${name}: ${r.ms.toFixed(1)} ms bis zum zweiten Bild, oberste Zeile ${r.zeile} mit C[1] = ${r.wert}, ${r.zellen} Zellen im Dokument`);
    }
    await kontext.close();
} finally {
    await browser.close();
    server.close();
}
