// SPDX-License-Identifier: GPL-3.0-or-later
// The trace grid over a wide trace, in headless Chromium: a loop that stores into cells 1..998
// one after the other (istore), so that each row holds about a thousand values of which the
// grid shows a few dozen.
// - a frame of the grid: the trace scrolled a row at a time, each scroll drawn; the main
//   thread's time per frame (Chromium's TaskDuration and ScriptDuration over the frames);
// - a click on SB_Stop during the loop's run, the CPU slowed six times as on a tablet: the
//   time from the click until the caption reads „abgebrochen“.
// Needs the built page (bash scripts/web.sh --bauen). Not part of the tests.
//   cd web && node messung/gitter_breit.mjs
import { Browser, Dienen, Oeffnen, Tippen } from "../tests/seite/hilfe.mjs";

// C[1] walks from 2 to 998; each pass stores C[1] + 1000 into C[C[1]], then starts again.
const Breit = "cload 2\nstore 1\nload 1\ncadd 1000\nistore 1\nload 1\ncadd 1\nstore 1\ncsub 998\njzero 3\ngoto 1\n";
const Bilder = 40;
const Abbrueche = 3;

async function Metriken(cdp) {
    const { metrics } = await cdp.send("Performance.getMetrics");
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
}

// A run until the grid has more than n rows, then stopped.
async function BreitesProtokoll(seite, n) {
    await Tippen(seite, Breit);
    await seite.click("#SB_Uebergabe");
    await seite.click("#SB_Run");
    await seite.waitForFunction((n) => Number(document.getElementById("SG_Daten").getAttribute("aria-rowcount")) > n,
        { polling: 100, timeout: 600_000 }, n);
    await seite.click("#SB_Stop");
    await seite.waitForFunction(() => document.querySelector("title").textContent.includes("abgebrochen"));
}

// The grid scrolled up a row per frame, from the middle (or left where it is, for what the
// frames cost without drawing the grid): the main thread's time per frame.
async function Rollen(seite, cdp, zeilen = 1) {
    await seite.evaluate(async () => {
        const g = document.getElementById("SG_Daten");
        g.scrollTop = (g.scrollHeight - g.clientHeight) / 2;
        await new Promise((f) => requestAnimationFrame(() => requestAnimationFrame(f)));
    });
    const vorher = await Metriken(cdp);
    const wand = await seite.evaluate(async (bilder, zeilen) => {
        const g = document.getElementById("SG_Daten");
        const hoehe = g.querySelector(".zk-reihen > div").getBoundingClientRect().height;
        const t0 = performance.now();
        for (let i = 0; i < bilder; ++i) {
            g.scrollTop -= zeilen * hoehe;
            await new Promise((f) => requestAnimationFrame(() => requestAnimationFrame(f)));
        }
        return performance.now() - t0;
    }, Bilder, zeilen);
    const nachher = await Metriken(cdp);
    const je = (name) => ((nachher[name] - vorher[name]) * 1000) / Bilder;
    return { aufgabe: je("TaskDuration"), skript: je("ScriptDuration"), stil: je("RecalcStyleDuration"),
        layout: je("LayoutDuration"), wand: wand / Bilder };
}

// Abbrechen during the loop's run: from the click's event to the caption's word.
async function Abbrechen(seite, wartezeit) {
    await seite.click("#SB_Uebergabe");
    await seite.click("#SB_Run");
    await new Promise((f) => setTimeout(f, wartezeit));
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
    return seite.evaluate(() => globalThis.zkAbbruch);
}

const server = await Dienen();
const browser = await Browser();
try {
    const { seite, kontext } = await Oeffnen(browser, server, { breite: 1280, hoehe: 800 });
    console.log(`Chromium: ${await browser.version()}`);
    const cdp = await seite.createCDPSession();
    await cdp.send("Performance.enable");
    await BreitesProtokoll(seite, Number(process.argv[2] ?? 20_000));
    const zeilen = await seite.$eval("#SG_Daten", (g) => g.getAttribute("aria-rowcount"));
    const spalten = await seite.$$eval(".zk-reihen > div:first-child > div", (z) => z.length);
    for (let runde = 1; runde <= 3; ++runde) {
        for (const [art, schritt] of [["gerollt", 1], ["still", 0]]) {
            const r = await Rollen(seite, cdp, schritt);
            console.log(`Gitter über ${zeilen} Zeilen, ${spalten} Spalten im Bild, Runde ${runde}, ${art}: ` +
                `${r.aufgabe.toFixed(1)} ms Hauptfaden je Bild (davon Skript ${r.skript.toFixed(1)} ms, ` +
                `Stil ${r.stil.toFixed(1)} ms, Layout ${r.layout.toFixed(1)} ms), ` +
                `${r.wand.toFixed(1)} ms je Bild gemessen`);
        }
    }

    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
    const zeiten = [];
    for (let i = 0; i < Abbrueche; ++i) zeiten.push(await Abbrechen(seite, 1500 + 500 * i));
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    console.log(`Abbrechen bis „abgebrochen“, CPU sechsfach gebremst: ${zeiten.map((z) => z.toFixed(0)).join(", ")} ms ` +
        `(höchstens ${Math.max(...zeiten).toFixed(0)} ms)`);
    await kontext.close();
} finally {
    await browser.close();
    server.close();
}
