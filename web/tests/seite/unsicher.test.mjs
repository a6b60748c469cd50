// SPDX-License-Identifier: GPL-3.0-or-later
// The page from a school server over plain http, which is no secure context: the browser gives
// it no clipboard API. „Kopieren“ in the grid's and the editor's menus still reaches the
// clipboard, and „Einfügen“ says why it cannot paste. The server's name maps to this computer.
//   bash scripts/web.sh --test   (or, with the page built: cd web && node --test tests/seite/)

import { test, before, after } from "node:test";
import assert from "node:assert/strict";

import { Box, BoxKnopf, Browser, Dienen, Editorzeilen, Tippen } from "./hilfe.mjs";

const Schule = "schule.test";
// The school server's name is mapped to this computer by Chromium's own switch.
const NurChromium = process.env.ZK_BROWSER === "firefox" && "der Name des Schulservers wird nur in Chromium auf diesen Rechner gelenkt";
let server, browser;

before(async () => {
    if (NurChromium) return;
    server = await Dienen();
    browser = await Browser([`--host-resolver-rules=MAP ${Schule} 127.0.0.1`]);
});
after(async () => {
    await browser?.close();
    server?.close();
});

// The page from the school server, and a page of this computer (a secure context, allowed to
// read the clipboard) to see what reached it.
async function mitSchulseite(f) {
    const kontext = await browser.createBrowserContext();
    try {
        const port = server.address().port;
        const seite = await kontext.newPage();
        await seite.setViewport({ width: 1024, height: 768 });
        const fehler = [];
        seite.on("pageerror", (e) => fehler.push(String(e)));
        await seite.goto(`http://${Schule}:${port}/`);
        await seite.waitForSelector("body[data-bereit]");
        assert.equal(await seite.evaluate(() => window.isSecureContext), false);
        const hier = await kontext.newPage();
        await kontext.overridePermissions(`http://127.0.0.1:${port}`, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
        await hier.goto(`http://127.0.0.1:${port}/zifferkiste.svg`);
        // The clipboard API wants its page in front; the school's page comes back after it.
        const dort = async (f, arg) => {
            await hier.bringToFront();
            const wert = await hier.evaluate(f, arg);
            await seite.bringToFront();
            return wert;
        };
        const ablage = {
            setzen: (text) => dort((t) => navigator.clipboard.writeText(t), text),
            lesen: () => dort(() => navigator.clipboard.readText()),
        };
        await seite.bringToFront();
        await f(seite, ablage);
        assert.deepEqual(fehler, [], "no script error");
    } finally {
        await kontext.close();
    }
}

async function Menueeintrag(seite, wo, id) {
    const r = await seite.$eval(wo, (e) => e.getBoundingClientRect().toJSON());
    await seite.mouse.click(r.x + 20, r.y + r.height / 2, { button: "right" });
    await seite.waitForSelector(".zk-kontextmenue");
    await seite.click(`.zk-kontextmenue #${id}`);
}

test("Über http: Kopieren im Protokoll und im Editor, Einfügen sagt, warum es nicht geht", { skip: NurChromium }, () => mitSchulseite(async (seite, ablage) => {
    await Tippen(seite, "cload 41\nstore 1\ncadd 1\nstore 2\nend\n");
    await seite.click("#SB_Uebergabe");
    await seite.click("#SB_Run");
    await seite.waitForFunction(() => document.querySelector("title").textContent.includes("fertig"));

    await ablage.setzen("vorher");
    await seite.click('#SG_Daten [data-row="2"][data-col="2"]');
    await Menueeintrag(seite, '#SG_Daten [data-row="2"][data-col="2"]', "Protokoll_kopieren");
    assert.equal(await ablage.lesen(), "42");

    await Menueeintrag(seite, "#RE_Editor .cm-line", "select-all");
    await Menueeintrag(seite, "#RE_Editor .cm-line", "edit-copy");
    assert.equal(await ablage.lesen(), "cload 41\nstore 1\ncadd 1\nstore 2\nend\n");

    const vorher = await Editorzeilen(seite);
    await Menueeintrag(seite, "#RE_Editor .cm-line", "edit-paste");
    const box = await Box(seite);
    assert.match(box.text, /^Einfügen über dieses Menü ist hier nicht möglich: .*\(https\)/);
    assert.deepEqual(box.knoepfe, ["OK"]);
    await BoxKnopf(seite, "OK");
    assert.deepEqual(await Editorzeilen(seite), vorher);
}));
