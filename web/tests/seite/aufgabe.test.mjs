// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's context menu and "Aufgabe prüfen …" in Chromium: the menu's entries and states
// as the window's, its editing entries acting on the editor, the check of each example task,
// a failing and a refused program, a broken task file, "Fall übernehmen" followed by a run,
// and accessibility with the task window open.
//   bash scripts/web.sh --test   (or, with the page built: cd web && node --test tests/seite/)

import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

import { Zwischenablage, AufgabeWaehlen, Aufgabenfenster, Anzeige, Box, DateiLaden, DuenneDatei, Editormenue, Editorzeilen, Gemerkt, KernKiste, LesenBeobachten, Quellen,
    SeitenTests, Tippen } from "./hilfe.mjs";

const seiten = SeitenTests();
const mitSeite = seiten.mitSeite;

const Aufgabe = (name) => path.join(Quellen, "data/Aufgaben", name);
const Programm = (name) => path.join(Quellen, "data/Programme", name);

async function Eintrag(seite, zeile, id) {
    await Editormenue(seite, zeile);
    await seite.click(`.zk-kontextmenue #${id}`);
}

// The window's editor menu: Qt's editing entries (ids, German texts and keys as the window
// shows them), then the window's own entries.
const Menue = ({ rueck = false, vor = false, markiert = false, alles = true, halt = "Haltepunkt setzen",
    zeile = true, hatHalt = false, zurueck = false } = {}) => [
    ["edit-undo", "Rückgängig", "Strg+Z", rueck], ["edit-redo", "Wiederherstellen", "Strg+Y", vor], "-",
    ["edit-cut", "Ausschneiden", "Strg+X", markiert], ["edit-copy", "Kopieren", "Strg+C", markiert],
    ["edit-paste", "Einfügen", "Strg+V", true], ["edit-delete", "Löschen", "", markiert], "-",
    ["select-all", "Alles auswählen", "Strg+A", alles], "-",
    ["Haltepunkt_umschalten", halt, "F9", zeile], ["Haltepunkte_entfernen", "Alle Haltepunkte entfernen", "", hatHalt], "-",
    ["Bis_hierher", "Bis hierher ausführen", "F4", zeile], ["Schritt_zurueck", "Schritt zurück", "F7", zurueck], "-",
    ["Aufgabe_pruefen", "Aufgabe prüfen …", "", true],
];

test("Das Menü des Editors: Einträge, Texte, Tasten und Zustände wie im Fenster", () => mitSeite(async (seite) => {
    // The new program's text has no history and no selection.
    assert.deepEqual(await Editormenue(seite, 2), Menue());
    await seite.keyboard.press("Escape");
    await Tippen(seite, "cload 5\nstore 1\nend\n");
    const faelle = [
        ["getippt", async () => {}, 2, Menue({ rueck: true })],
        ["nach der leeren letzten Zeile", async () => {}, 5, Menue({ rueck: true, zeile: false })],
        ["alles ausgewählt", () => Eintrag(seite, 1, "select-all"), 1, Menue({ rueck: true, markiert: true })],
        // A right click leaves the selection as it was: it is still there below.
        ["Haltepunkt auf Zeile 2", () => seite.click("#RE_Zeilen .zk-nummer[data-zeile='2']"), 2,
            Menue({ rueck: true, markiert: true, halt: "Haltepunkt entfernen", hatHalt: true })],
        ["übergeben, ein Schritt", async () => { await seite.click("#SB_Uebergabe"); await seite.click("#SB_Schritt"); }, 3,
            Menue({ rueck: true, markiert: true, hatHalt: true, zurueck: true })],
    ];
    for (const [name, vorher, zeile, erwartet] of faelle) {
        // The open menu closes first; Escape in the editor itself would drop the selection.
        if (await seite.$(".zk-kontextmenue")) await seite.keyboard.press("Escape");
        await vorher();
        assert.deepEqual(await Editormenue(seite, zeile), erwartet, name);
    }
}));

test("Rückgängig, Wiederherstellen, Alles auswählen, Löschen, Kopieren und Einfügen durch das Menü", () => mitSeite(async (seite, kontext) => {
    await Zwischenablage(kontext, seiten.server);
    await Tippen(seite, "cload 7\nend\n");
    // One edit more, as one step of the history.
    await seite.keyboard.type("z");
    const getippt = ["cload 7", "end", "z"];
    assert.deepEqual(await Editorzeilen(seite), getippt);

    // The menu's undo and redo are the editor's own, as its keys give them.
    await Eintrag(seite, 1, "edit-undo");
    const zurueck = await Editorzeilen(seite);
    assert.notDeepEqual(zurueck, getippt);
    assert.deepEqual((await Editormenue(seite, 1)).slice(0, 2), [["edit-undo", "Rückgängig", "Strg+Z", true],
        ["edit-redo", "Wiederherstellen", "Strg+Y", true]]);
    await seite.click(".zk-kontextmenue #edit-redo");
    assert.deepEqual(await Editorzeilen(seite), getippt);
    await seite.keyboard.down("Control");
    await seite.keyboard.press("z");
    await seite.keyboard.up("Control");
    assert.deepEqual(await Editorzeilen(seite), zurueck);

    // Select all takes the whole text: what is typed next replaces it, in the focused editor.
    await Eintrag(seite, 2, "select-all");
    await seite.keyboard.type("end");
    assert.deepEqual(await Editorzeilen(seite), ["end"]);

    await Eintrag(seite, 1, "select-all");
    await Eintrag(seite, 1, "edit-copy");
    await seite.waitForFunction(async () => (await navigator.clipboard.readText()) === "end");
    await Eintrag(seite, 1, "edit-delete");
    assert.deepEqual(await Editorzeilen(seite), [""]);
    await seite.evaluate(() => navigator.clipboard.writeText("cadd 1\n"));
    await Eintrag(seite, 1, "edit-paste");
    await seite.waitForFunction(`${Gemerkt}.text === "cadd 1\\n"`);
    await Eintrag(seite, 1, "select-all");
    await Eintrag(seite, 1, "edit-cut");
    await seite.waitForFunction(async () => (await navigator.clipboard.readText()) === "cadd 1\n");
    assert.deepEqual(await Editorzeilen(seite), [""]);
    // Each edit through the menu resets the machine as typing does.
    assert.equal(await seite.$eval("title", (t) => t.textContent), "Zifferkiste  -- nicht bereit --");
}));

test("Aufgabe prüfen: jede Beispielaufgabe besteht mit ihrem Beispielprogramm", async (t) => {
    const aufgaben = readdirSync(path.join(Quellen, "data/Aufgaben")).filter((n) => n.endsWith(".json")).sort();
    assert.deepEqual(aufgaben, ["groessere_zahl.json", "maximum.json", "summe.json", "summe_eingabe.json"]);
    for (const name of aufgaben) {
        await t.test(name, () => mitSeite(async (seite) => {
            await DateiLaden(seite, Programm(name.replace(/\.json$/, ".zkp")));
            await AufgabeWaehlen(seite, Aufgabe(name));
            const aufgabe = JSON.parse(readFileSync(Aufgabe(name), "utf8"));
            const n = aufgabe.faelle.length;
            assert.deepEqual(await Aufgabenfenster(seite), {
                titel: `Aufgabe prüfen – ${aufgabe.titel}`,
                spalten: ["Fall", "Ergebnis"],
                faelle: aufgabe.faelle.map((f) => [f.name, "bestanden"]),
                ergebnis: `${n} von ${n} Fällen bestanden`,
            });
            // The page's own machine is untouched by the check.
            assert.equal(await seite.$eval("title", (e) => e.textContent), "Zifferkiste  -- nicht bereit --");
        }));
    }
});

test("Aufgabe prüfen: ein falsches Programm mit seinen Gründen, ein abgelehntes mit seinem Fehler", async (t) => {
    const datei = Aufgabe("summe_eingabe.json");
    const k = await KernKiste();
    for (const programm of ["cload 1\nend\n", "cload 1\nfoo 3\nend\n"]) {
        await t.test(JSON.stringify(programm), () => mitSeite(async (seite) => {
            await Tippen(seite, programm);
            await AufgabeWaehlen(seite, datei);
            k.zeilenSetzen(programm);
            const p = k.aufgabePruefen(readFileSync(datei));
            const fenster = await Aufgabenfenster(seite);
            // Every case fails: the reasons as the machine gives them, or the refusal for each.
            assert.equal(fenster.ergebnis, "0 von 4 Fällen bestanden");
            assert.deepEqual(fenster.faelle, p.faelle.map((f) => [f.name, p.fehler || f.grund]));
            for (const [, grund] of fenster.faelle) assert.notEqual(grund, "bestanden");
            if (p.fehler) assert.match(p.fehler, /^nicht übergeben/);
            else assert.match(p.faelle[0].grund, /^Akku 10 erwartet, 1 erhalten/);
        }));
    }
    k.freigeben();
});

test("Aufgabe prüfen ohne Worker: die Fälle auf der Seite selbst, mit denselben Urteilen", () => mitSeite(async (seite) => {
    // A browser that makes no worker for the page.
    await seite.evaluateOnNewDocument(() => {
        globalThis.Worker = class { constructor() { throw new DOMException("kein Worker", "SecurityError"); } };
    });
    await seite.reload();
    await seite.waitForSelector("body[data-bereit]");
    // The task's own program passes every case, another one only some.
    for (const [programm, alle] of [["summe_eingabe.zkp", true], ["summe.zkp", false]]) {
        await DateiLaden(seite, Programm(programm));
        await AufgabeWaehlen(seite, Aufgabe("summe_eingabe.json"));
        const fenster = await Aufgabenfenster(seite);
        const k = await KernKiste();
        k.laden(readFileSync(Programm(programm)));
        const p = k.aufgabePruefen(readFileSync(Aufgabe("summe_eingabe.json")), "summe_eingabe.json");
        k.freigeben();
        assert.equal(p.bestanden === 4, alle, programm);
        assert.equal(fenster.ergebnis, `${p.bestanden} von 4 Fällen bestanden`, programm);
        assert.deepEqual(fenster.faelle, p.faelle.map((f) => [f.name, f.bestanden ? "bestanden" : f.grund]), programm);
        await seite.click("#BB_Schliessen");
        await seite.waitForSelector("#F_Aufgabe:not([open])");
    }
}));

test("Aufgabe prüfen: ein endloser Fall hält die Seite nicht auf; Abbrechen, Schließen und Escape beenden die Prüfung", async (t) => {
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-aufgabe-"));
    const datei = path.join(ordner, "lang.json");
    // Cell 1 = 0 ends at once, 1 loops for ever (unseen: the task does not look for standstill):
    // the second case never ends by itself.
    writeFileSync(datei, JSON.stringify({ titel: "Lang", stillstand: false, faelle: [
        { name: "schnell", zellen: { 1: 0 }, erwartet: { status: "fertig" } },
        { name: "endlos", zellen: { 1: 1 }, max_schritte: 1e15, erwartet: { status: "fertig" } },
        { name: "danach", zellen: { 1: 0 }, erwartet: { status: "fertig" } },
    ] }));
    const zeilen = async (seite) => seite.$$eval("#SG_Faelle tbody tr", (r) => r.map((z) => [...z.cells].map((c) => c.textContent)));
    for (const wie of ["Prüfung abbrechen", "Schließen", "Escape"]) {
        await t.test(wie, () => mitSeite(async (seite) => {
            await Tippen(seite, "load 1\njzero 4\ngoto 1\nend\n");
            await AufgabeWaehlen(seite, datei);
            await seite.waitForFunction(() => document.querySelector("#SG_Faelle tbody tr td:last-child")?.textContent === "bestanden");
            // While the second case runs, the page draws frames and the rest wait their turn.
            const bilder = await seite.evaluate(() => new Promise((fertig) => {
                let n = 0;
                const ende = performance.now() + 300;
                const bild = (jetzt) => (jetzt < ende ? (++n, requestAnimationFrame(bild)) : fertig(n));
                requestAnimationFrame(bild);
            }));
            assert.ok(bilder >= 5, `${bilder} frames in 300 ms`);
            assert.deepEqual(await zeilen(seite), [["schnell", "bestanden"], ["endlos", "wird geprüft …"],
                ["danach", "wird geprüft …"]]);
            assert.equal(await seite.$eval("#L_Ergebnis", (l) => l.textContent), "Die Fälle werden geprüft …");
            assert.equal(seite.workers().length, 1);
            if (wie === "Prüfung abbrechen") {
                await seite.click("#BB_Abbrechen");
                assert.deepEqual(await Aufgabenfenster(seite), {
                    titel: "Aufgabe prüfen – Lang",
                    spalten: ["Fall", "Ergebnis"],
                    faelle: [["schnell", "bestanden"], ["endlos", "nicht geprüft"], ["danach", "nicht geprüft"]],
                    ergebnis: "1 von 3 Fällen bestanden – Prüfung abgebrochen",
                });
                assert.equal(await seite.$eval("#BB_Abbrechen", (b) => b.disabled), true);
                // The dialog stays for "Fall übernehmen".
                assert.notEqual(await seite.$("#F_Aufgabe[open]"), null);
            } else {
                if (wie === "Escape") await seite.keyboard.press("Escape");
                else await seite.click("#BB_Schliessen");
                await seite.waitForSelector("#F_Aufgabe:not([open])");
            }
            // However it ended, the worker is gone.
            for (let i = 0; seite.workers().length && i < 100; i++) await new Promise((f) => setTimeout(f, 20));
            assert.equal(seite.workers().length, 0);
            assert.equal(await seite.$eval("title", (e) => e.textContent), "Zifferkiste  -- nicht bereit --");
        }));
    }
});

// How often a chain of timers runs in 300 ms: a page that checks in slices between timers
// runs a slice between two of them; an idle one only waits the timers' least delay.
const Runden = (seite) => seite.evaluate(() => new Promise((fertig) => {
    const ende = performance.now() + 300;
    let n = 0;
    const runde = () => (performance.now() < ende ? (++n, setTimeout(runde, 0)) : fertig(n));
    setTimeout(runde, 0);
}));

test("Aufgabe prüfen ohne Worker: ein endloser Fall in Scheiben hält die Seite nicht auf, „Prüfung abbrechen“ beendet ihn", () => mitSeite(async (seite) => {
    await seite.evaluateOnNewDocument(() => {
        globalThis.Worker = class { constructor() { throw new DOMException("kein Worker", "SecurityError"); } };
    });
    await seite.reload();
    await seite.waitForSelector("body[data-bereit]");
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-aufgabe-"));
    const datei = path.join(ordner, "lang.json");
    // As in the worker's test: the second case never ends by itself.
    writeFileSync(datei, JSON.stringify({ titel: "Lang", stillstand: false, faelle: [
        { name: "schnell", zellen: { 1: 0 }, erwartet: { status: "fertig" } },
        { name: "endlos", zellen: { 1: 1 }, max_schritte: 1e15, erwartet: { status: "fertig" } },
        { name: "danach", zellen: { 1: 0 }, erwartet: { status: "fertig" } },
    ] }));
    await Tippen(seite, "load 1\njzero 4\ngoto 1\nend\n");
    await AufgabeWaehlen(seite, datei);
    await seite.waitForFunction(() => document.querySelector("#SG_Faelle tbody tr td:last-child")?.textContent === "bestanden");
    // The endless case runs on the page itself, and the page still draws its frames.
    const bilder = await seite.evaluate(() => new Promise((fertig) => {
        let n = 0;
        const ende = performance.now() + 300;
        const bild = (jetzt) => (jetzt < ende ? (++n, requestAnimationFrame(bild)) : fertig(n));
        requestAnimationFrame(bild);
    }));
    assert.ok(bilder >= 5, `${bilder} frames in 300 ms`);
    const imFall = await Runden(seite);
    assert.deepEqual((await seite.$$eval("#SG_Faelle tbody tr", (r) => r.map((z) => z.cells[1].textContent))),
        ["bestanden", "wird geprüft …", "wird geprüft …"]);
    await seite.click("#BB_Abbrechen");
    assert.deepEqual((await Aufgabenfenster(seite)).ergebnis, "1 von 3 Fällen bestanden – Prüfung abgebrochen");
    assert.deepEqual((await Aufgabenfenster(seite)).faelle, [["schnell", "bestanden"], ["endlos", "nicht geprüft"],
        ["danach", "nicht geprüft"]]);
    // Stopped, the case no longer takes its slices: the event loop turns freely again.
    const danach = await Runden(seite);
    assert.ok(danach > 2 * imFall, `${imFall} turns in the endless case, ${danach} after the stop`);
    // The page's machine checks the next task as before.
    await seite.click("#BB_Schliessen");
    await seite.waitForSelector("#F_Aufgabe:not([open])");
    const programm = "cload 10\nstore 2\nend\n";
    await Tippen(seite, programm);
    await AufgabeWaehlen(seite, Aufgabe("summe_eingabe.json"));
    const k = await KernKiste();
    k.zeilenSetzen(programm);
    const p = k.aufgabePruefen(readFileSync(Aufgabe("summe_eingabe.json")));
    k.freigeben();
    const fenster = await Aufgabenfenster(seite);
    assert.equal(fenster.ergebnis, "1 von 4 Fällen bestanden");
    assert.deepEqual(fenster.faelle, p.faelle.map((f) => [f.name, f.bestanden ? "bestanden" : f.grund]));
}));

test("Aufgabe prüfen: 2000 Fälle, jedes Urteil in seiner Zeile, die Zusammenfassung am Ende", () => mitSeite(async (seite) => {
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-aufgabe-"));
    const datei = path.join(ordner, "viele.json");
    // n in cell 1 from 0 to 19 in turn; every 7th case expects a sum one too big.
    const faelle = Array.from({ length: 2000 }, (_, i) => {
        const n = i % 20;
        const summe = (n * (n + 1)) / 2 + (i % 7 === 6 ? 1 : 0);
        return { name: `Fall ${i + 1}: n = ${n}`, zellen: { 1: n }, erwartet: { akku: summe } };
    });
    writeFileSync(datei, JSON.stringify({ titel: "Viele", max_schritte: 2000, faelle }));
    await DateiLaden(seite, Programm("summe_eingabe.zkp"));
    // Every change to a row from the dialog's opening on.
    await seite.evaluate(() => {
        globalThis.zkZeilen = { urteile: new Map(), reihenNeu: 0 };
        new MutationObserver((liste) => {
            for (const m of liste) {
                const reihe = m.target instanceof Element && m.target.closest("#SG_Faelle tbody tr");
                if (m.type === "attributes" && m.attributeName === "data-urteil" && reihe) {
                    const n = reihe.dataset.fall;
                    globalThis.zkZeilen.urteile.set(n, (globalThis.zkZeilen.urteile.get(n) ?? 0) + 1);
                }
                if (m.type === "childList" && m.target.matches?.("#SG_Faelle tbody")) globalThis.zkZeilen.reihenNeu++;
            }
        }).observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ["data-urteil"] });
    });
    await AufgabeWaehlen(seite, datei);
    const fenster = await Aufgabenfenster(seite);
    const k = await KernKiste();
    k.laden(readFileSync(Programm("summe_eingabe.zkp")));
    const p = k.aufgabePruefen(readFileSync(datei), "viele.json");
    k.freigeben();
    assert.equal(p.bestanden, 2000 - 285);
    assert.equal(fenster.ergebnis, "1715 von 2000 Fällen bestanden");
    assert.deepEqual(fenster.faelle, p.faelle.map((f) => [f.name, f.bestanden ? "bestanden" : f.grund]));
    // Each verdict came to its own row, once; no row was made anew on the way.
    const z = await seite.evaluate(() => ({ urteile: [...globalThis.zkZeilen.urteile.values()], reihenNeu: globalThis.zkZeilen.reihenNeu }));
    assert.equal(z.urteile.length, 2000);
    assert.ok(z.urteile.every((n) => n === 1));
    assert.equal(z.reihenNeu, 0);
}));

test("Aufgabe prüfen: eine kaputte Aufgabe gibt die Meldung des Kerns in der Fehlerbox und kein Fenster", async (t) => {
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-aufgabe-"));
    const grenze = (await KernKiste()).groessteAufgabendatei();
    const faelle = [
        // [name, the content (a number: that many zero bytes), the box's text, whether the
        // browser's read fails]
                // A message ending in a sign gets no full stop in the box.
        ["kaputt.json", "{", "Aufgabe kaputt.json ist kein gültiges JSON (bei Zeichen 2)"],
        ["ohne_faelle.json", '{"titel": "x"}', /^Aufgabe ohne_faelle\.json.*„faelle“ fehlt\.$/],
        // Refused by its size, before a byte is read.
        ["gross.json", grenze + 1, "Aufgabe gross.json ist größer als 64 MiB."],
        ["weg.json", "{}", "Aufgabe weg.json kann nicht gelesen werden.", true],
    ];
    for (const [name, inhalt, meldung, scheitern = false] of faelle) {
        await t.test(name, () => mitSeite(async (seite) => {
            const datei = path.join(ordner, name);
            if (typeof inhalt === "number") DuenneDatei(datei, inhalt);
            else writeFileSync(datei, inhalt);
            await LesenBeobachten(seite, scheitern);
            await AufgabeWaehlen(seite, datei);
            const box = await Box(seite);
            assert.equal(box.symbol, "fehler");
            assert.deepEqual(box.knoepfe, ["OK"]);
            if (typeof meldung === "string") assert.equal(box.text, meldung);
            else assert.match(box.text, meldung);
            assert.equal(await seite.$("#F_Aufgabe[open]"), null);
            assert.equal(await seite.evaluate(() => window.zkGelesen), typeof inhalt === "number" ? 0 : 1);
        }));
    }
});

test("Fall übernehmen: die Eingaben des Falls, dann ein Lauf bis zu seinem Akku", () => mitSeite(async (seite) => {
    await DateiLaden(seite, Programm("summe_eingabe.zkp"));
    await AufgabeWaehlen(seite, Aufgabe("summe_eingabe.json"));
    await Aufgabenfenster(seite);
    assert.equal(await seite.$eval("#BB_Fall", (b) => [b.textContent, b.disabled].join()), "Fall übernehmen,true");
    const reihe = (n) => `#SG_Faelle tbody tr:nth-child(${n})`;
    const faelle = [
        // [row, take over by, the text shown, the accumulator after a full run]
        [4, "Knopf", "Übernommen: n = 100 in höchstens 2000 Schritten – Eingaben C[1]=100, höchstens 2000 Schritte", "5050"],
        [1, "Doppelklick", "Übernommen: n = 4 – Eingaben C[1]=4, höchstens 20000 Schritte", "10"],
        [3, "Enter", "Übernommen: n = 10, Summe und Zähler vorher belegt – Eingaben C[1]=10, C[2]=999, C[3]=7, höchstens 20000 Schritte", "55"],
    ];
    for (const [n, wie, text, akku] of faelle) {
        if (!(await seite.$("#F_Aufgabe[open]"))) {
            await AufgabeWaehlen(seite, Aufgabe("summe_eingabe.json"));
            // The closed window keeps its last rows until the new check has shown its own.
            await Aufgabenfenster(seite);
        }
        if (wie === "Knopf") {
            await seite.click(reihe(n));
            assert.equal(await seite.$eval(reihe(n), (r) => r.getAttribute("aria-selected")), "true");
            await seite.click("#BB_Fall");
        } else if (wie === "Doppelklick") {
            await seite.click(reihe(n), { count: 2 });
        } else {
            await seite.focus(reihe(1));
            for (let i = 1; i < n; i++) await seite.keyboard.press("ArrowDown");
            await seite.keyboard.press("Enter");
        }
        assert.equal(await seite.$eval("#L_Fall", (l) => l.textContent), text, wie);
        await seite.click("#BB_Schliessen");
        await seite.waitForSelector("#F_Aufgabe:not([open])");
        await seite.click("#SB_Uebergabe");
        await seite.click("#SB_Run");
        await seite.waitForFunction(() => document.querySelector("title").textContent.includes("fertig"));
        assert.equal((await Anzeige(seite)).akku, akku, wie);
    }
    // New clears the inputs: cell 1 is empty again at the next transfer.
    await seite.click("#BB_neu");
    await Tippen(seite, "load 1\nend\n");
    await seite.click("#SB_Uebergabe");
    await seite.click("#SB_Run");
    await seite.waitForFunction(() => document.querySelector("title").textContent.includes("fertig"));
    const k = await KernKiste();
    k.zeilenSetzen("load 1\nend\n");
    k.uebergeben();
    k.starten();
    while (k.weiter(-1, 1) === -1);
    assert.notEqual(k.akkuText(), "10");
    assert.equal((await Anzeige(seite)).akku, k.akkuText());
    k.freigeben();
}));

test("axe-core: mit offenem Aufgabenfenster ohne ernste Mängel", () => mitSeite(async (seite) => {
    await DateiLaden(seite, Programm("summe_eingabe.zkp"));
    await Tippen(seite, "cload 1\nend\n");
    await AufgabeWaehlen(seite, Aufgabe("summe_eingabe.json"));
    await Aufgabenfenster(seite);
    await seite.click("#SG_Faelle tbody tr:nth-child(2)");
    await seite.click("#BB_Fall");
    await seite.addScriptTag({ path: createRequire(import.meta.url).resolve("axe-core") });
    const ergebnis = await seite.evaluate(() => globalThis.axe.run(document));
    const ernst = ergebnis.violations.filter((v) => v.impact === "serious" || v.impact === "critical");
    assert.deepEqual(ernst.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`), []);
}));
