// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the page, no test: summe.zkp loaded, transferred and run in full, on a phone and
// an iPad by touch, and on a tablet turned sideways and a desktop with a mouse, written to
// build-web/bilder/ (or the folder named).
//   node tests/seite/bilder.mjs [ORDNER]
import { mkdirSync } from "node:fs";
import path from "node:path";
import { Browser, DateiLaden, Dienen, Gemerkt, Oeffnen, Quellen } from "./hilfe.mjs";

const ordner = process.argv[2] ?? path.join(Quellen, "build-web/bilder");
mkdirSync(ordner, { recursive: true });
const groessen = [
    ["handy", { geraet: "android" }],
    ["ipad", { geraet: "ipad" }],
    ["quer", { breite: 1024, hoehe: 768 }],
    ["desktop", { breite: 1280, hoehe: 900 }],
];
const server = await Dienen();
const browser = await Browser();
try {
    for (const [name, groesse] of groessen) {
        const { seite, kontext } = await Oeffnen(browser, server, groesse);
        await DateiLaden(seite, path.join(Quellen, "data/Programme/summe.zkp"));
        await seite.waitForFunction(`!${Gemerkt}.text.includes("erstellt am")`);
        await seite.click("#SB_Uebergabe");
        await seite.click("#SB_Run");
        await seite.waitForFunction(() => document.querySelector("title").textContent.includes("fertig"));
        await new Promise((r) => setTimeout(r, 200));
        const datei = path.join(ordner, `seite-${name}.png`);
        await seite.screenshot({ path: datei, fullPage: true });
        console.log(datei);
        await kontext.close();
    }
} finally {
    await browser.close();
    server.close();
}
