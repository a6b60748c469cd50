// SPDX-License-Identifier: GPL-3.0-or-later
// The page's full run at pause 0 in WebKit (WebKitGTK's MiniBrowser through its WebDriver, as
// the WebKit tests drive it): a loop that stores every fourth step, started as a user starts it
// (the editor, SB_Uebergabe, SB_Run), runs for a few seconds in three rounds; each round's
// frames per second, trace rows per second and the longest gap between two frames.
// ZK_BROWSER=chromium runs the same in headless Chromium instead, for comparison.
// Needs the built page (bash scripts/web.sh --bauen). Not part of the tests.
//   cd web && node messung/webkit_lauf.mjs
import { Browser, Dienen, Oeffnen, Tippen } from "../tests/seite/hilfe.mjs";
import { WebKit } from "../tests/webkit/webkit.mjs";

const Programm = "cload 0\nstore 1\ncadd 1\ngoto 2\n";
const Sekunden = 2;
const Runden = 3;

// Runs in the page: the frames and trace rows of a run until `ms` have passed, then stops it.
async function Messen(ms) {
    const g = document.getElementById("SG_Daten");
    const reihen = () => Number(g.getAttribute("aria-rowcount") ?? 0);
    let bilder = 0;
    let luecke = 0;
    let letztes = 0;
    let an = true;
    const bild = (t) => {
        if (!an) return;
        if (letztes) luecke = Math.max(luecke, t - letztes);
        letztes = t;
        bilder++;
        requestAnimationFrame(bild);
    };
    document.getElementById("SB_Uebergabe").click();
    // The grid shows the new trace with its next frame.
    await new Promise((f) => requestAnimationFrame(() => requestAnimationFrame(f)));
    const vorher = reihen();
    const anfang = performance.now();
    requestAnimationFrame(bild);
    document.getElementById("SB_Run").click();
    await new Promise((f) => setTimeout(f, ms));
    an = false;
    const dauer = (performance.now() - anfang) / 1000;
    const n = reihen() - vorher;
    document.getElementById("SB_Stop").click();
    await new Promise((f) => setTimeout(f, 200));
    // A fast engine fills the trace's ten million rows within a round: its box would hold the
    // next round's run.
    document.querySelector("#Box[open] .zk-boxknoepfe button")?.click();
    await new Promise((f) => setTimeout(f, 200));
    return { bilder: bilder / dauer, reihen: n / dauer, luecke };
}

const Zeile = (r) => `${r.bilder.toFixed(1)} Bilder/s, ${(r.reihen / 1e6).toFixed(2)} Mio. Protokollzeilen/s, ` +
    `längste Lücke ${r.luecke.toFixed(0)} ms`;

if (process.env.ZK_BROWSER === "chromium") {
    const server = await Dienen();
    const browser = await Browser();
    try {
        const { seite } = await Oeffnen(browser, server, { breite: 1280, hoehe: 800 });
        console.log(`Chromium ${await browser.version()}, Speicherschleife bei Pause 0, ${Sekunden} s je Runde`);
        await Tippen(seite, Programm);
        for (let runde = 1; runde <= Runden; runde++)
            console.log(`Runde ${runde}: ${Zeile(await seite.evaluate(Messen, Sekunden * 1000))}`);
    } finally {
        await browser.close();
        server.close();
    }
} else {
    const w = await WebKit();
    try {
        const s = await w.seite({ breite: 1280, hoehe: 800 });
        const version = (await s.d.getCapabilities()).get("browserVersion");
        console.log(`WebKitGTK ${version} (MiniBrowser), Speicherschleife bei Pause 0, ${Sekunden} s je Runde`);
        await s.tippen(Programm);
        await s.d.manage().setTimeouts({ script: (Sekunden + 30) * 1000 });
        for (let runde = 1; runde <= Runden; runde++)
            console.log(`Runde ${runde}: ${Zeile(await s.asynchron(Messen, Sekunden * 1000))}`);
        await s.d.quit();
    } finally {
        w.ende();
    }
}
