// SPDX-License-Identifier: GPL-3.0-or-later
// The program kept in the browser (ablage.ts): each tab keeps its own across a reload, two
// copies of the single file keep theirs apart, what was typed just before the tab closed is
// kept, and a storage that is full or blocked says so once in a line below the editor while the
// text stays in the editor.
//   bash scripts/web.sh --test   (or, with the page built: cd web && node --test tests/seite/)

import { test } from "node:test";
import assert from "node:assert/strict";
import { copyFileSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";

import { Editorzeilen, Oeffnen, Seite, SeitenTests, Tippen } from "./hilfe.mjs";

const seiten = SeitenTests();
const mitSeite = seiten.mitSeite;

const Hinweis = "Ihr Programm wird in diesem Browser nicht gesichert – speichern Sie es mit „Speichern“ als Datei.";

// Another tab of the same browser (the same storage) on the address, once the machine is there.
async function Tab(kontext, adresse) {
    const seite = await kontext.newPage();
    await seite.setViewport({ width: 1024, height: 768 });
    await seite.goto(adresse);
    await seite.waitForSelector("body[data-bereit]");
    return seite;
}

// In front, as a learner's reload is; a changed program's question before leaving is answered.
async function Neuladen(seite) {
    await seite.bringToFront();
    const verlassen = (d) => d.accept();
    seite.on("dialog", verlassen);
    await seite.reload();
    await seite.waitForSelector("body[data-bereit]");
    seite.off("dialog", verlassen);
}

// Typing goes to the tab in front.
async function TippenVorn(seite, text) {
    await seite.bringToFront();
    await Tippen(seite, text);
}

// The editor's text as shown (the program is short enough to be drawn whole).
const Editortext = (seite) => seite.$eval("#RE_Editor", (e) => [...e.querySelectorAll(".cm-line")].map((z) => z.textContent));

test("Zwei Tabs derselben Seite: jeder behält sein Programm über ein Neuladen", () => mitSeite(async (a, kontext) => {
    await Tippen(a, "cload 1\nend\n");
    assert.deepEqual(await Editorzeilen(a), ["cload 1", "end", ""]);
    // A new tab starts with the program kept last, and from then on keeps its own.
    const b = await Tab(kontext, a.url());
    assert.deepEqual(await Editorzeilen(b), ["cload 1", "end", ""]);
    await Tippen(b, "cload 2\nend\n");
    assert.deepEqual(await Editorzeilen(b), ["cload 2", "end", ""]);
    await Neuladen(a);
    assert.deepEqual(await Editorzeilen(a), ["cload 1", "end", ""]);
    await TippenVorn(a, "cload 3\nend\n");
    await Editorzeilen(a);
    await Neuladen(b);
    assert.deepEqual(await Editortext(b), ["cload 2", "end", ""]);
    await Neuladen(a);
    assert.deepEqual(await Editortext(a), ["cload 3", "end", ""]);
}));

// A duplicated tab starts with a copy of its original's session storage (here given before the
// page's scripts run, as the browser's "Duplicate" does): it keeps the program it began with,
// under a key of its own from then on.
test("Ein verdoppelter Tab: danach jeder sein Programm", () => mitSeite(async (a, kontext) => {
    await Tippen(a, "cload 1\nend\n");
    await Editorzeilen(a);
    const id = await a.evaluate(() => sessionStorage.getItem("zifferkiste.tab"));
    const b = await kontext.newPage();
    await b.setViewport({ width: 1024, height: 768 });
    await b.evaluateOnNewDocument((id) => {
        if (!sessionStorage.getItem("zifferkiste.tab")) sessionStorage.setItem("zifferkiste.tab", id);
    }, id);
    await b.goto(a.url());
    await b.waitForSelector("body[data-bereit]");
    assert.deepEqual(await Editortext(b), ["cload 1", "end", ""]);
    await b.waitForFunction((id) => sessionStorage.getItem("zifferkiste.tab") !== id, {}, id);
    await Tippen(b, "cload 2\nend\n");
    await Editorzeilen(b);
    await Neuladen(a);
    assert.deepEqual(await Editortext(a), ["cload 1", "end", ""]);
    await Neuladen(b);
    assert.deepEqual(await Editortext(b), ["cload 2", "end", ""]);
}));

test("Zwei Kopien von zifferkiste.html an zwei Orten teilen kein Programm", async () => {
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-kopien-"));
    const adressen = ["eins", "zwei"].map((name) => {
        mkdirSync(path.join(ordner, name));
        const datei = path.join(ordner, name, "zifferkiste.html");
        copyFileSync(path.join(Seite, "zifferkiste.html"), datei);
        return pathToFileURL(datei).href;
    });
    const s = await Oeffnen(seiten.browser, seiten.server, { adresse: adressen[0] });
    try {
        await Tippen(s.seite, "cload 1\nend\n");
        await Editorzeilen(s.seite);
        const zwei = await Tab(s.kontext, adressen[1]);
        assert.match((await Editortext(zwei))[0], /^\/\/ erstellt am /);
        await TippenVorn(zwei, "cload 2\nend\n");
        await Editorzeilen(zwei);
        // A new tab of each copy starts with that copy's program.
        for (const [adresse, erste] of [[adressen[0], "cload 1"], [adressen[1], "cload 2"]])
            assert.equal((await Editortext(await Tab(s.kontext, adresse)))[0], erste, adresse);
    } finally {
        await s.kontext.close();
        rmSync(ordner, { recursive: true });
    }
});

// Typed and closed at once: the page writes on its way out what typing had left pending.
test("Was kurz vor dem Schließen des Tabs getippt wurde, bleibt", () => mitSeite(async (seite, kontext) => {
    const adresse = seite.url();
    // Another tab keeps the browser's session open.
    const andere = await Tab(kontext, adresse);
    await TippenVorn(seite, "cload 4\nstore 1\nend");
    await seite.close();
    const neu = await Tab(kontext, adresse);
    assert.deepEqual(await Editortext(neu), ["cload 4", "store 1", "end"]);
    await andere.close();
}));

// Both stubbed before the page's scripts run: a full storage refuses every write; a blocked
// one (cookies off, some private modes) throws when it is only asked for.
const Speicherfaelle = {
    voll: () => {
        Storage.prototype.setItem = () => { throw new DOMException("voll", "QuotaExceededError"); };
    },
    gesperrt: () => {
        for (const art of ["localStorage", "sessionStorage"])
            Object.defineProperty(window, art, { get() { throw new DOMException("gesperrt", "SecurityError"); } });
    },
};

test("Ein voller oder gesperrter Speicher: eine Zeile sagt es einmal, der Text bleibt im Editor", async (t) => {
    for (const [name, stummel] of Object.entries(Speicherfaelle)) {
        await t.test(name, () => mitSeite(async (seite) => {
            await seite.evaluateOnNewDocument(stummel);
            await Neuladen(seite);
            const zeile = () => seite.$eval("#Sicherungshinweis", (h) => ({
                text: h.hidden ? null : h.textContent, rolle: h.getAttribute("role"),
            }));
            assert.deepEqual(await zeile(), { text: Hinweis, rolle: "status" });
            // Said once: typing, a pause, going out of sight change nothing in the line.
            await seite.evaluate(() => {
                window.zkAenderungen = 0;
                new MutationObserver((m) => { window.zkAenderungen += m.length; })
                    .observe(document.getElementById("Sicherungshinweis"), { attributes: true, childList: true, subtree: true, characterData: true });
            });
            await Tippen(seite, "cload 5\nend\n");
            await new Promise((f) => setTimeout(f, 600));
            await seite.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
            assert.deepEqual(await zeile(), { text: Hinweis, rolle: "status" });
            assert.equal(await seite.evaluate(() => window.zkAenderungen), 0);
            assert.deepEqual(await Editortext(seite), ["cload 5", "end", ""]);
            assert.equal(await seite.$("#Box[open]"), null);
        }));
    }
});

test("Ein Speicher, der schreibt: keine Zeile", () => mitSeite(async (seite) => {
    await Tippen(seite, "cload 6\nend\n");
    await Editorzeilen(seite);
    assert.equal(await seite.$eval("#Sicherungshinweis", (h) => h.hidden), true);
}));
