// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a tablet whose tab gets little memory: Chromium caps the module's memory at
// 64 MiB. A run whose trace fills it ends with a box that names the cause, as at a full trace;
// the page stays usable and keeps the program.
//   bash scripts/web.sh --test   (or, with the page built: cd web && node --test tests/seite/)

import { test, before, after } from "node:test";
import assert from "node:assert/strict";

import { Anzeige, Box, BoxKnopf, Browser, Caption, Dienen, Firefox, Oeffnen, Tippen, Titel } from "./hilfe.mjs";

const NurChromium = Firefox && "nur Chromium begrenzt den Speicher eines WebAssembly-Moduls";
let server, browser;

before(async () => {
    if (NurChromium) return;
    server = await Dienen();
    // 1024 pages of 64 KiB.
    browser = await Browser(["--js-flags=--wasm-max-mem-pages=1024"]);
});
after(async () => {
    await browser?.close();
    server?.close();
});

test("Ein Lauf, dessen Protokoll den Speicher füllt, endet mit seiner Meldung", { skip: NurChromium, timeout: 120_000 }, async (t) => {
    const { seite, fehler } = await Oeffnen(browser, server);
    const programm = "cload 0\ncadd 1\nstore 1\ngoto 2\n";
    await Tippen(seite, programm);
    await seite.click("#SB_Uebergabe");
    await seite.$eval("#Scroll_wait", (r) => { r.value = "0"; r.dispatchEvent(new Event("input")); });
    await seite.click("#SB_Run");
    // Mostly a row of the trace is what finds memory gone, and the program stops at its store;
    // where something else of the run finds it first, the run ends with the plain message.
    const box = await Box(seite);
    const zeilen = box.text.match(/^Zu wenig Arbeitsspeicher: Das Speicherprotokoll kann nicht weiter wachsen \((\d+) Zeilen\)\.\s*Programm wird abgebrochen\.?$/);
    assert.ok(zeilen || /^Zu wenig Arbeitsspeicher\.\s*Programm wird abgebrochen\.?$/.test(box.text), box.text);
    if (zeilen) {
        assert.ok(Number(zeilen[1]) > 100_000, "the trace had all the room there was");
        t.diagnostic(`${zeilen[1]} Zeilen in 64 MiB`);
    }
    await BoxKnopf(seite, box.knoepfe[0]);
    await seite.waitForFunction(() => !document.querySelector("#Box[open]"));
    assert.equal(await Titel(seite), Caption("abgebrochen"));
    assert.equal((await Anzeige(seite)).befehl, "Abbruch");
    // The grid shows the trace's last rows, whose count is the last value stored.
    if (zeilen) {
        await seite.waitForFunction((n) => [...document.querySelectorAll("#SG_Daten [data-col='1']")]
            .some((z) => z.textContent === String(n)), {}, zeilen[1]);
    }
    // The program is kept, and the next one runs.
    assert.equal(await seite.evaluate(() => document.getElementById("RE_Editor").innerText.trim()),
        programm.trim());
    await Tippen(seite, "cload 6\nstore 1\nend\n");
    await seite.click("#SB_Uebergabe");
    await seite.click("#SB_Run");
    await seite.waitForFunction(() => document.querySelector("title").textContent.includes("fertig"));
    assert.equal((await Anzeige(seite)).akku, "6");
    assert.deepEqual(fehler, [], "no script error");
    await seite.browserContext().close();
});
