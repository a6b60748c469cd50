// SPDX-License-Identifier: GPL-3.0-or-later
// The page without sight and without a mouse, as the window is: axe-core in each state, the
// live region's words after each command (and none during a run), the editor's marks as its
// description, the hover help, the keys (Shift+F10, the menu key, Ctrl+G, the pause bar's
// arrows), the window's tab order and a visible focus frame on every control.
//   bash scripts/web.sh --test   (or, with the page built: cd web && node --test tests/seite/)

import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

import { Box, KernKiste, NurChromium, Quellen, SeitenTests, Tippen } from "./hilfe.mjs";

const Programm = "cload 5\nstore 1\nend\n";

const seiten = SeitenTests();
const mitSeite = seiten.mitSeite;

async function Taste(seite, name) {
    const teile = name.split("+");
    const taste = teile.pop();
    for (const t of teile) await seite.keyboard.down(t);
    await seite.keyboard.press(taste);
    for (const t of teile.reverse()) await seite.keyboard.up(t);
}

// The serious and critical findings of axe-core on the page as it is now.
async function Axe(seite) {
    if (!(await seite.evaluate(() => "axe" in globalThis)))
        await seite.addScriptTag({ path: createRequire(import.meta.url).resolve("axe-core") });
    const ergebnis = await seite.evaluate(() => globalThis.axe.run(document));
    return ergebnis.violations.filter((v) => v.impact === "serious" || v.impact === "critical")
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
}

// Records every text the live region takes from now on.
function Mithoeren(seite) {
    return seite.evaluate(() => {
        const ort = document.getElementById("Ansage");
        globalThis.gehoert = [];
        new MutationObserver(() => globalThis.gehoert.push(ort.textContent))
            .observe(ort, { childList: true, characterData: true, subtree: true });
    });
}
const Gehoert = (seite) => seite.evaluate(() => globalThis.gehoert.filter((t) => t !== ""));
const Gesagt = (seite, text) => seite.waitForFunction(
    (t) => document.getElementById("Ansage").textContent === t, {}, text);

// The text cursor to a line (from 1) by the keyboard.
async function CursorAuf(seite, zeile) {
    await seite.click("#RE_Editor");
    await Taste(seite, "Control+Home");
    for (let i = 1; i < zeile; ++i) await seite.keyboard.press("ArrowDown");
}

const HaltepunktZeilen = (seite) => seite.$$eval("#RE_Zeilen .zk-nummer[data-haltepunkt]",
    (n) => n.map((e) => Number(e.dataset.zeile)));

test("axe-core: der Anfang, ein langsamer Lauf, eine Box, die Hilfe, das Menü der Zeile", () => mitSeite(async (seite) => {
    assert.deepEqual(await Axe(seite), [], "start");

    await Tippen(seite, "cload 1\nstore 1\ngoto 1\n");
    await seite.$eval("#Scroll_wait", (r) => { r.value = "300"; });
    await Taste(seite, "F3");
    await Taste(seite, "F5");
    await seite.waitForSelector('#SG_Daten [data-row="1"][data-col="1"]');
    assert.match(await seite.$eval("title", (t) => t.textContent), /arbeitet/);
    assert.deepEqual(await Axe(seite), [], "slow run");
    await Taste(seite, "Shift+F5");
    await seite.waitForFunction(() => document.querySelector("title").textContent.includes("abgebrochen"));

    await Tippen(seite, Programm);
    await Taste(seite, "F8");
    await Box(seite);
    assert.deepEqual(await Axe(seite), [], "message box");
    await seite.keyboard.press("Enter");
    await seite.waitForSelector("#Box:not([open])");

    await Taste(seite, "F1");
    await seite.waitForSelector("#F_Hilfe[open]");
    assert.deepEqual(await Axe(seite), [], "help");
    await seite.click("#BitBtn1");

    await CursorAuf(seite, 2);
    await Taste(seite, "Shift+F10");
    await seite.waitForSelector(".zk-kontextmenue");
    assert.deepEqual(await Axe(seite), [], "line menu");
}));

// The window's words after each command, once each, and nothing while a run goes on.
test("Die Ansage nach F8, einem Lauf, einem Abbruch und F9", async (t) => {
    const faelle = [
        ["F8", Programm, ["F3", "F8"], ["Übergeben, bereit", "Zeile 1: cload 5, Akku 5"]],
        ["letzter Schritt", Programm, ["F3", "F8", "F8", "F8"],
            ["Übergeben, bereit", "Zeile 1: cload 5, Akku 5", "Zeile 2: store 1, Akku 5", "Zeile 3: end, fertig, Akku 5"]],
        ["F7", Programm, ["F3", "F8", "F8", "F7"],
            ["Übergeben, bereit", "Zeile 1: cload 5, Akku 5", "Zeile 2: store 1, Akku 5",
                "Schritt zurück, Maschine steht auf Zeile 2, Akku 5"]],
        // A long run at full speed: one word at its end, none from its frames.
        ["ein fertiger Lauf", "cload 3\nstore 1\ncsub 1\njzero 6\ngoto 2\nend\n", ["F3", "F5"],
            ["Übergeben, bereit", "Fertig nach 13 Schritten, Akku 0"]],
        ["Laufzeitfehler", "cload 0\nstore 1\ncload 5\nistore 1\nend\n", ["F3", "F5"],
            ["Übergeben, bereit", "Abbruch in Zeile 4: istore 1"]],
        // The same words twice are said twice: the region is emptied in between.
        ["dieselben Worte zweimal", "goto 1\n", ["F3", "F8", "F8"],
            ["Übergeben, bereit", "Zeile 1: goto 1, Akku leer", "Zeile 1: goto 1, Akku leer"]],
    ];
    for (const [name, programm, tasten, erwartet] of faelle) {
        await t.test(name, () => mitSeite(async (seite) => {
            await Tippen(seite, programm);
            await Mithoeren(seite);
            for (const taste of tasten) await Taste(seite, taste);
            await Gesagt(seite, erwartet.at(-1));
            await seite.waitForFunction((n) => globalThis.gehoert.filter((t) => t !== "").length >= n, {}, erwartet.length);
            assert.deepEqual(await Gehoert(seite), erwartet);
        }));
    }

    await t.test("ein langsamer Lauf sagt erst am Ende etwas, nach dem Abbruch", () => mitSeite(async (seite) => {
        await Tippen(seite, "cload 1\nstore 1\ngoto 1\n");
        await seite.$eval("#Scroll_wait", (r) => { r.value = "100"; });
        await Taste(seite, "F3");
        await Mithoeren(seite);
        await Taste(seite, "F5");
        await seite.waitForSelector('#SG_Daten [data-row="3"][data-col="1"]');
        assert.deepEqual(await Gehoert(seite), [], "nothing during the run");
        await Taste(seite, "Shift+F5");
        await seite.waitForFunction(() => document.querySelector("title").textContent.includes("abgebrochen"));
        await seite.waitForFunction(() => globalThis.gehoert.length > 0);
        const gehoert = await Gehoert(seite);
        assert.equal(gehoert.length, 1);
        assert.match(gehoert[0], /^Abgebrochen, Maschine steht auf Zeile [123], Akku 1$/);
    }));

    await t.test("F9 setzt und entfernt, die Beschreibung des Editors nennt die Marken", () => mitSeite(async (seite) => {
        await Tippen(seite, Programm);
        const beschreibung = () => seite.$eval("#RE_Editor", (e) => e.getAttribute("aria-description") ?? "");
        await CursorAuf(seite, 2);
        await Taste(seite, "F9");
        await Gesagt(seite, "Haltepunkt gesetzt, Zeile 2");
        assert.equal(await beschreibung(), "Haltepunkt in Zeile 2");
        await Taste(seite, "F3");
        await Taste(seite, "F5");
        await Gesagt(seite, "Angehalten am Haltepunkt, vor Zeile 2, Akku 5");
        assert.equal(await beschreibung(), "Maschine steht auf Zeile 2: Angehalten am Haltepunkt. Haltepunkt in Zeile 2");
        await CursorAuf(seite, 2);
        await Taste(seite, "F9");
        await Gesagt(seite, "Haltepunkt entfernt, Zeile 2");
        assert.equal(await beschreibung(), "Maschine steht auf Zeile 2: Angehalten am Haltepunkt");
    }));
});

test("Die Ansage ist eine höfliche Statuszeile, die man nicht sieht", () => mitSeite(async (seite) => {
    const ort = await seite.$eval("#Ansage", (e) => ({
        rolle: e.getAttribute("role"), live: e.getAttribute("aria-live"),
        breite: e.getBoundingClientRect().width, hoehe: e.getBoundingClientRect().height,
    }));
    assert.deepEqual(ort, { rolle: "status", live: "polite", breite: 1, hoehe: 1 });
}));

// The hover help says what the window's says, from the same table through the module.
test("Der Hinweis zum Befehlswort unter dem Mauszeiger", () => mitSeite(async (seite) => {
    const k = await KernKiste();
    k.befehlstabelle(readFileSync(path.join(Quellen, "data/befehle.tsv")));
    await Tippen(seite, "cload 5\nSTORE 1\nend\n");
    const ueber = async (zeile, zeichen) => {
        const punkt = await seite.evaluate((zeile, zeichen) => {
            const l = document.querySelectorAll("#RE_Editor .cm-line")[zeile];
            const r = document.createRange();
            let text = l.firstChild;
            while (text.nodeType !== Node.TEXT_NODE) text = text.firstChild;
            r.setStart(text, zeichen);
            r.setEnd(text, zeichen + 1);
            const b = r.getBoundingClientRect();
            return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
        }, zeile, zeichen);
        await seite.mouse.move(punkt.x, punkt.y);
        await seite.waitForSelector(".zk-befehlshinweis");
        const text = await seite.$eval(".zk-befehlshinweis", (e) => e.textContent);
        await seite.mouse.move(1, 1);
        await seite.waitForSelector(".zk-befehlshinweis", { hidden: true });
        return text;
    };
    const cload = await ueber(0, 1);
    assert.match(cload, /^cload k: /);
    assert.equal(cload, k.befehlshinweis("cload"));
    assert.equal(await ueber(1, 4), k.befehlshinweis("store"), "any case, the line's own word");
}));

test("Umschalt+F10 und die Menütaste öffnen das Menü der Zeile am Textcursor", async (t) => {
    for (const taste of ["Shift+F10", "ContextMenu"]) {
        await t.test(taste, { skip: taste === "ContextMenu" && NurChromium("puppeteer sends no ContextMenu key over BiDi") }, () => mitSeite(async (seite) => {
            await Tippen(seite, Programm);
            await CursorAuf(seite, 3);
            await Taste(seite, taste);
            await seite.waitForSelector(".zk-kontextmenue");
            const menue = await seite.$eval(".zk-kontextmenue", (m) => ({
                name: m.getAttribute("aria-label"),
                fokus: document.activeElement.id,
                eintrag: m.querySelector("#Haltepunkt_umschalten .zk-eintrag").textContent,
            }));
            assert.deepEqual(menue, { name: "Zeilennummern", fokus: "Haltepunkt_umschalten", eintrag: "Haltepunkt setzen" });
            await seite.keyboard.press("Enter");
            assert.deepEqual(await HaltepunktZeilen(seite), [3], "the entry acts on the cursor's line");
            assert.equal(await seite.$(".zk-kontextmenue"), null);
        }));
    }
    await t.test("nicht außerhalb des Editors", () => mitSeite(async (seite) => {
        await seite.focus("#Scroll_wait");
        await Taste(seite, "Shift+F10");
        assert.equal(await seite.$(".zk-kontextmenue"), null);
    }));
});

// Towards "langsam" (the larger pause) with Right, Up and Page Up; back with the others.
test("Die Tasten des Pausenreglers", async (t) => {
    const faelle = [
        ["ArrowRight", 1000, 1100], ["ArrowUp", 1000, 1100], ["PageUp", 1000, null],
        ["ArrowLeft", 1000, 900], ["ArrowDown", 1000, 900], ["PageDown", 1000, null],
        ["ArrowRight", 2500, 2500], ["ArrowLeft", 0, 0],
    ];
    await mitSeite(async (seite) => {
        for (const [taste, von, nach] of faelle) {
            await t.test(`${taste} von ${von}`, async () => {
                await seite.$eval("#Scroll_wait", (r, v) => { r.value = String(v); }, von);
                await seite.focus("#Scroll_wait");
                await seite.keyboard.press(taste);
                const wert = Number(await seite.$eval("#Scroll_wait", (r) => r.value));
                if (nach !== null) assert.equal(wert, nach);
                else if (taste === "PageUp") assert.ok(wert > von, `${wert}`);
                else assert.ok(wert < von, `${wert}`);
            });
        }
    });
});

test("Strg+G bringt den Textcursor auf die Zeile der Maschine", () => mitSeite(async (seite) => {
    await Tippen(seite, "cload 1\ncadd 1\ncadd 1\nstore 1\nend\n");
    await Taste(seite, "F3");
    await Taste(seite, "F8");
    await Taste(seite, "F8");
    await Taste(seite, "F8");
    await CursorAuf(seite, 1);
    await Taste(seite, "Control+g");
    // F9 acts on the text cursor's line: now the machine's.
    await Taste(seite, "F9");
    assert.deepEqual(await HaltepunktZeilen(seite), [4]);
    await Gesagt(seite, "Haltepunkt gesetzt, Zeile 4");
}));

// The window's order (open, save, print, new, pause bar, editor, trace, accumulator), and a
// frame of 2 pixels on each at 3 : 1 or more against what lies around it.
test("Tabulatorfolge und Fokusrahmen wie im Fenster", () => mitSeite(async (seite) => {
    const folge = ["BB_Laden", "BB_speichern", "BB_drucken", "BB_neu", "Scroll_wait", "RE_Editor", "SG_Daten", "E_Akku"];
    await seite.evaluate(() => document.activeElement?.blur());
    const besucht = [];
    for (let i = 0; i < 20 && besucht.length < folge.length; ++i) {
        await seite.keyboard.press("Tab");
        // The editor shows its focus once it has taken note of it.
        await seite.waitForFunction(() => document.activeElement?.id !== "RE_Editor" ||
            document.querySelector(".cm-editor.cm-focused"));
        const stand = await seite.evaluate(() => {
            const e = document.activeElement;
            const rahmen = e.id === "RE_Editor" ? e.closest(".cm-editor") : e;
            const s = getComputedStyle(rahmen);
            // The colour behind the frame: the first ancestor that paints one.
            let hinten = rahmen.parentElement;
            while (hinten && getComputedStyle(hinten).backgroundColor === "rgba(0, 0, 0, 0)") hinten = hinten.parentElement;
            return { id: e.id, breite: s.outlineWidth, art: s.outlineStyle, farbe: s.outlineColor,
                hinten: hinten ? getComputedStyle(hinten).backgroundColor : "rgb(255, 255, 255)" };
        });
        if (!folge.includes(stand.id)) continue;
        besucht.push(stand.id);
        assert.equal(stand.breite, "2px", stand.id);
        assert.equal(stand.art, "solid", stand.id);
        const kontrast = Kontrast(stand.farbe, stand.hinten);
        assert.ok(kontrast >= 3, `${stand.id}: ${kontrast.toFixed(2)} : 1`);
    }
    assert.deepEqual(besucht, folge);
}));

// The WCAG contrast of two CSS colours "rgb(r, g, b)".
function Kontrast(a, b) {
    const hell = (farbe) => {
        const [r, g, bl] = farbe.match(/\d+/g).slice(0, 3).map((x) => {
            const c = Number(x) / 255;
            return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
    };
    const [x, y] = [hell(a), hell(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
}
