// SPDX-License-Identifier: GPL-3.0-or-later
// The page by touch alone, in Chromium as an iPad and as an Android phone: a long press opens
// the editor's and the gutter's menus, the buttons beside them open them for the text
// cursor's line, every key's command is reached by taps, each control is a finger's size, the
// hover help comes by a tap, the bars stay at the top of a phone, and the on-screen keyboards'
// Enter reaches the machine.
import assert from "node:assert/strict";
import path from "node:path";
import { mkdtempSync, readdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { test } from "node:test";
import { Anzeige, Box, Caption, Editorzeilen, Gemerkt, Geraete, NurChromium, Quellen, SeitenTests, Titel } from "./hilfe.mjs";

// Firefox is given no touch screen (nor a phone's browser name): its tests of fingers run in Chromium.
const OhneTouch = NurChromium("puppeteer's BiDi viewport emulates no touch screen (pointer: coarse)");

const { mitSeite } = SeitenTests();
const Geraet = Object.keys(Geraete);
const warten = (ms) => new Promise((r) => setTimeout(r, ms));

// The middle of the first element the selector finds, scrolled into view.
async function Mitte(seite, selektor) {
    return seite.$eval(selektor, (e) => {
        e.scrollIntoView({ block: "nearest" });
        const r = e.getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
}

// A tap, and the time the browser takes to make a click of it.
async function TippenAuf(seite, { x, y }) {
    await seite.touchscreen.tap(x, y);
    await seite.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await warten(30);
}

const Tippen = async (seite, selektor) => TippenAuf(seite, await Mitte(seite, selektor));

// A finger held still for 650 ms; mitten (ms after the start, with what) for what the
// browser does meanwhile.
async function LangDruecken(seite, { x, y }, mitten) {
    await seite.touchscreen.touchStart(x, y);
    if (mitten) {
        await warten(mitten.nach);
        await mitten.tun();
        await warten(650 - mitten.nach);
    } else {
        await warten(650);
    }
    await seite.touchscreen.touchEnd();
    await warten(100);
}

// A point in the text of a line (from 1), on its first characters, and in its gutter number,
// the line in the middle of the view (at the editor's top with oben), clear of the bars above.
const ImText = (seite, zeile, oben = false) => seite.$eval(`#RE_Editor > .cm-line:nth-child(${zeile})`, async (l, oben) => {
    l.scrollIntoView({ block: oben ? "start" : "center" });
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const r = l.getBoundingClientRect();
    return { x: r.x + 14, y: r.y + r.height / 2 };
}, oben);
const ImRand = async (seite, zeile) => {
    await ImText(seite, zeile);
    return Mitte(seite, `.zk-nummer[data-zeile="${zeile}"]`);
};

// The open context menus: their names and entry ids.
const Menues = (seite) => seite.$$eval(".zk-kontextmenue", (ms) => ms.map((m) => ({
    name: m.getAttribute("aria-label"), ids: [...m.querySelectorAll("button")].map((b) => b.id) })));
const Haltepunkte = (seite) => seite.$$eval(".zk-nummer[data-haltepunkt]", (ns) => ns.map((n) => Number(n.dataset.zeile)));
const Auswahl = (seite) => seite.evaluate(() => {
    const s = getSelection();
    return [s.anchorNode?.textContent, s.anchorOffset, s.focusOffset];
});

// A program from a file, by the menu bar, as a finger opens it.
async function Laden(seite, datei) {
    await Tippen(seite, "#Programm");
    const [waehler] = await Promise.all([seite.waitForFileChooser(), Tippen(seite, "#Code_laden")]);
    await waehler.accept([path.join(Quellen, "data/Programme", datei)]);
    await seite.waitForFunction(`${Gemerkt}.text.includes("end")`);
    await seite.waitForFunction(`!${Gemerkt}.text.includes("erstellt am")`);
}

const Editoreintraege = ["edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-delete", "select-all",
    "Haltepunkt_umschalten", "Haltepunkte_entfernen", "Bis_hierher", "Schritt_zurueck", "Aufgabe_pruefen"];
const Zeileneintraege = Editoreintraege.slice(7);

// The browser's own menu event of a long press (Android Chrome's), at the finger.
const Browsermenue = (seite, { x, y }) => () => seite.evaluate((x, y) => {
    document.elementFromPoint(x, y).dispatchEvent(new MouseEvent("contextmenu",
        { bubbles: true, cancelable: true, clientX: x, clientY: y, button: 2 }));
}, x, y);

test("Ein langer Druck öffnet im Text und am Rand das Menü der Zeile unter dem Finger, einmal", { skip: OhneTouch }, async (t) => {
    const faelle = [
        // [name, where, menu, entries, the browser's menu event ms after the press (none: iPad)]
        ["Text", ImText, "Programmeditor", Editoreintraege],
        ["Rand", ImRand, "Zeilennummern", Zeileneintraege],
        ["Text, Menü des Browsers vorher", ImText, "Programmeditor", Editoreintraege, 300],
        ["Text, Menü des Browsers nachher", ImText, "Programmeditor", Editoreintraege, 560],
        ["Rand, Menü des Browsers vorher", ImRand, "Zeilennummern", Zeileneintraege, 300],
        ["Rand, Menü des Browsers nachher", ImRand, "Zeilennummern", Zeileneintraege, 560],
    ];
    for (const geraet of Geraet) {
        for (const [name, wo, menue, ids, browser] of faelle) {
            await t.test(`${geraet}: ${name}`, () => mitSeite(async (seite) => {
                await Laden(seite, "summe.zkp");
                const vorher = await Auswahl(seite);
                const punkt = await wo(seite, 8);
                await LangDruecken(seite, punkt, browser && { nach: browser, tun: Browsermenue(seite, punkt) });
                assert.deepEqual(await Menues(seite), [{ name: menue, ids }], "one menu");
                assert.deepEqual(await Haltepunkte(seite), [], "the press sets no breakpoint");
                assert.deepEqual(await Auswahl(seite), vorher, "nor moves the caret");
                // The menu is the pressed line's.
                await Tippen(seite, ".zk-kontextmenue #Haltepunkt_umschalten");
                assert.deepEqual(await Haltepunkte(seite), [8]);
                assert.deepEqual(await Menues(seite), []);
            }, { geraet }));
        }
    }
    await t.test("ein Tippen auf den Rand setzt den Haltepunkt, ein Wischen öffnet nichts", () => mitSeite(async (seite) => {
        await Laden(seite, "summe.zkp");
        await Tippen(seite, '.zk-nummer[data-zeile="9"]');
        assert.deepEqual(await Haltepunkte(seite), [9]);
        assert.deepEqual(await Menues(seite), []);
        const { x, y } = await ImText(seite, 3);
        await seite.touchscreen.touchStart(x, y);
        await seite.touchscreen.touchMove(x, y + 30);
        await warten(650);
        await seite.touchscreen.touchEnd();
        assert.deepEqual(await Menues(seite), []);
    }, { geraet: "ipad" }));
});

test("Die Knöpfe neben Editor und Rand öffnen deren Menüs für die Zeile am Textcursor, nur am Touchscreen", { skip: OhneTouch }, async (t) => {
    for (const geraet of Geraet) {
        await t.test(geraet, () => mitSeite(async (seite) => {
            await Laden(seite, "summe.zkp");
            await TippenAuf(seite, await ImText(seite, 9));
            for (const [knopf, name, ids] of [["BB_Editormenue", "Programmeditor", Editoreintraege],
                ["BB_Zeilenmenue", "Zeilennummern", Zeileneintraege]]) {
                const k = await seite.$eval(`#${knopf}`, (b) => [b.getAttribute("aria-label"), b.title]);
                assert.match(k[0], /^Menü de[rs] /);
                assert.equal(k[1], k[0]);
                await Tippen(seite, `#${knopf}`);
                assert.deepEqual(await Menues(seite), [{ name, ids }], knopf);
                await Tippen(seite, ".zk-kontextmenue #Haltepunkt_umschalten");
                assert.deepEqual(await Haltepunkte(seite), knopf === "BB_Editormenue" ? [9] : []);
            }
        }, { geraet }));
    }
    await t.test("mit der Maus nicht da", () => mitSeite(async (seite) => {
        for (const knopf of ["BB_Editormenue", "BB_Zeilenmenue"])
            assert.equal(await seite.$eval(`#${knopf}`, (b) => getComputedStyle(b).display), "none");
    }));
});

// Each key of the window, and the other commands, reached by a finger alone; the page hears
// no key and no menu event on the way.
test("Jede Taste hat einen Weg für den Finger", { skip: OhneTouch }, async (t) => {
    for (const geraet of Geraet) {
        await t.test(geraet, () => mitSeite(async (seite) => {
            await seite.evaluate(() => {
                window.tastenereignisse = [];
                for (const art of ["keydown", "contextmenu"])
                    document.addEventListener(art, (e) => tastenereignisse.push(e.type), true);
            });
            const eintrag = async (id, zeile, wo = ImText) => {
                await LangDruecken(seite, await wo(seite, zeile));
                await Tippen(seite, `.zk-kontextmenue #${id}`);
            };
            const titel = async (wort) => seite.waitForFunction((t) => document.querySelector("title").textContent === t,
                { polling: 50 }, Caption(wort));
            await Laden(seite, "summe.zkp");
            await Tippen(seite, "#SB_Uebergabe"); // F3
            await titel("bereit");
            await Tippen(seite, "#SB_Schritt"); // F8
            await titel("arbeitet");
            await eintrag("Haltepunkt_umschalten", 12, ImRand); // F9
            assert.deepEqual(await Haltepunkte(seite), [12]);
            await Tippen(seite, "#SB_Run"); // F5: a pause before line 12
            await seite.waitForFunction(() => document.querySelector(".zk-nummer[data-zeile='12'][data-marke]"));
            await eintrag("Schritt_zurueck", 3); // F7
            await seite.waitForFunction(() => document.querySelector(".zk-nummer[data-zeile='11'][data-marke]"));
            await eintrag("Haltepunkt_umschalten", 12); // F9 again, from the text's menu
            assert.deepEqual(await Haltepunkte(seite), []);
            await eintrag("Haltepunkt_umschalten", 14);
            await eintrag("Haltepunkt_umschalten", 16, ImRand);
            await eintrag("Haltepunkte_entfernen", 2);
            assert.deepEqual(await Haltepunkte(seite), []);
            // F4 from the button, for the text cursor's line.
            await TippenAuf(seite, await ImText(seite, 17));
            await Tippen(seite, "#BB_Zeilenmenue");
            await Tippen(seite, ".zk-kontextmenue #Bis_hierher");
            await seite.waitForFunction(() => document.querySelector(".zk-nummer[data-zeile='17'][data-marke]"));
            // Shift+F5 during a slow run, the pause bar set by a tap at its slow end.
            const regler = await seite.$eval("#Scroll_wait", (r) => {
                const b = r.getBoundingClientRect();
                return { x: b.right - 2, y: b.y + b.height / 2 };
            });
            await TippenAuf(seite, regler);
            assert.equal(await seite.$eval("#Scroll_wait", (r) => r.value), "2500");
            await Tippen(seite, "#SB_Run");
            await titel("arbeitet");
            await Tippen(seite, "#SB_Stop");
            await titel("abgebrochen");
            // F1, and Info.
            await Tippen(seite, "#SB_help");
            await seite.waitForSelector("#F_Hilfe[open]");
            await Tippen(seite, "#BitBtn1");
            await seite.waitForSelector("#F_Hilfe:not([open])");
            await Tippen(seite, "#SB_info");
            assert.equal((await Box(seite)).titel, "Info");
            await Tippen(seite, "#Box[open] .zk-boxknoepfe button");
            await seite.waitForSelector("#Box:not([open])");
            // Aufgabe prüfen …, by a task file.
            await LangDruecken(seite, await ImText(seite, 1));
            const [waehler] = await Promise.all([seite.waitForFileChooser(), Tippen(seite, ".zk-kontextmenue #Aufgabe_pruefen")]);
            await waehler.accept([path.join(Quellen, "data/Aufgaben/summe.json")]);
            await seite.waitForSelector("#F_Aufgabe[open][data-geprueft]");
            await Tippen(seite, "#BB_Schliessen");
            await seite.waitForSelector("#F_Aufgabe:not([open])");
            // Speichern and Neu from the menu bar.
            const ordner = mkdtempSync(path.join(tmpdir(), "zk-touch-"));
            const cdp = await seite.createCDPSession();
            await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: ordner, eventsEnabled: true,
                browserContextId: seite.browserContext().id });
            const fertig = new Promise((f) => cdp.on("Browser.downloadProgress", (e) => e.state === "completed" && f()));
            await Tippen(seite, "#Programm");
            await Tippen(seite, "#Code_speichern");
            await fertig;
            assert.deepEqual(readdirSync(ordner), ["summe.zkp"]);
            await Tippen(seite, "#Programm");
            await Tippen(seite, "#Code_Neu");
            await seite.waitForFunction(`${Gemerkt}.text.includes("erstellt am")`);
            assert.deepEqual(await seite.evaluate(() => tastenereignisse), []);
        }, { geraet }));
    }
});

// Every control's box on the screen, with a menu, a box or a dialog open where it shows.
async function Ziele(seite) {
    const messen = () => seite.$$eval("button, input[type=range], .cm-gutterElement:has(.zk-nummer)", (es) => es
        .filter((e) => e.checkVisibility({ visibilityProperty: true }) && !e.closest(".zk-platz, #SG_Daten"))
        .map((e) => {
            const r = e.getBoundingClientRect();
            return { ziel: e.id || e.className || e.textContent, breite: Math.round(r.width), hoehe: Math.round(r.height) };
        }));
    const ziele = [...await messen()];
    for (const titel of ["Datei1", "Programm", "ausfuehren", "Hilfe"]) {
        await seite.click(`#${titel}`);
        ziele.push(...await messen());
        await seite.click(`#${titel}`);
    }
    await seite.evaluate(() => document.getElementById("BB_Editormenue").click());
    await seite.waitForSelector(".zk-kontextmenue");
    ziele.push(...await messen());
    await seite.evaluate(() => document.getElementById("SB_info").click());
    await seite.waitForSelector("#Box[open]");
    ziele.push(...await messen());
    await seite.click("#Box[open] .zk-boxknoepfe button");
    await seite.evaluate(() => document.getElementById("SB_help").click());
    ziele.push(...await messen());
    await seite.click("#BitBtn1");
    await seite.evaluate(() => document.getElementById("BB_Zeilenmenue").click());
    const [waehler] = await Promise.all([seite.waitForFileChooser(), seite.click(".zk-kontextmenue #Aufgabe_pruefen")]);
    await waehler.accept([path.join(Quellen, "data/Aufgaben/summe.json")]);
    await seite.waitForSelector("#F_Aufgabe[open][data-geprueft]");
    ziele.push(...await messen());
    return ziele;
}

test("Jedes Bedienelement ist am Touchscreen mindestens 44 × 44 px groß, mit der Maus 24 px", { skip: OhneTouch }, async (t) => {
    for (const geraet of Geraet) {
        await t.test(geraet, () => mitSeite(async (seite) => {
            await Laden(seite, "summe.zkp");
            const ziele = await Ziele(seite);
            for (const n of ["BB_Editormenue", "Scroll_wait", "Code_Neu", "Haltepunkt_umschalten", "BitBtn1", "BB_neu",
                "BB_Schliessen"])
                assert.ok(ziele.some((z) => z.ziel === n), n);
            assert.ok(ziele.filter((z) => z.ziel.includes("cm-gutterElement")).length >= 5);
            assert.deepEqual(ziele.filter((z) => z.breite < 44 || z.hoehe < 44), []);
        }, { geraet }));
    }
    // With a mouse the page looks as before: only the line numbers, as tall as a line of text,
    // stay smaller.
    await t.test("Maus", () => mitSeite(async (seite) => {
        const ziele = (await Ziele(seite)).filter((z) => !z.ziel.includes("cm-gutterElement"));
        assert.deepEqual(ziele.filter((z) => z.breite < 24 || z.hoehe < 24), []);
    }));
});

// The explanation of the tapped instruction: above its line or, at the top, below it, never
// over it; it keeps the focus in the editor and lets taps through; a key or a tap closes it.
test("Ein Tippen auf ein Befehlswort zeigt seine Erklärung bis zum nächsten Tippen oder zur nächsten Taste", { skip: OhneTouch },
    () => mitSeite(async (seite) => {
        await Laden(seite, "summe.zkp");
        const hinweis = () => seite.$$eval(".zk-befehlshinweis", (hs) => hs.map((h) => {
            const r = h.getBoundingClientRect();
            return { text: h.textContent, oben: r.top, unten: r.bottom };
        }));
        const linie = (zeile) => seite.$eval(`#RE_Editor > .cm-line:nth-child(${zeile})`, (l) => {
            const r = l.getBoundingClientRect();
            return { oben: r.top, unten: r.bottom };
        });
        for (const [zeile, wort, oben] of [[9, "store", false], [8, "cload", true]]) {
            await TippenAuf(seite, await ImText(seite, zeile, oben));
            await seite.waitForSelector(".zk-befehlshinweis");
            await warten(800);
            const [h] = await hinweis();
            assert.match(h.text, new RegExp(`^${wort} `));
            const l = await linie(zeile);
            assert.ok(h.unten <= l.oben + 1 || h.oben >= l.unten - 1, `not over line ${zeile}`);
            assert.equal(await seite.evaluate(() => document.activeElement.id), "RE_Editor");
        }
        // A tap on the line under it reaches the text there; what is typed next goes in.
        const l7 = await ImText(seite, 7);
        await TippenAuf(seite, { x: l7.x + 40, y: l7.y });
        assert.deepEqual(await hinweis(), []);
        await seite.keyboard.type("X");
        assert.match((await Editorzeilen(seite))[6], /X/);
        await TippenAuf(seite, await ImText(seite, 9));
        await seite.waitForSelector(".zk-befehlshinweis");
        await seite.keyboard.press("End");
        assert.deepEqual(await hinweis(), []);
    }, { geraet: "ipad" }));

test("Am Handy bleiben Menü- und Werkzeugleiste oben, wenn die Seite rollt", { skip: OhneTouch }, () => mitSeite(async (seite) => {
    await Laden(seite, "summe.zkp");
    await seite.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
    assert.ok(await seite.evaluate(() => scrollY) > 100);
    const oben = await seite.evaluate(() => ["MainMenu1", "Leiste"].map((id) => document.getElementById(id).getBoundingClientRect().top));
    assert.deepEqual(oben, [0, 45]);
    // Tapped where it is, not scrolled to.
    await TippenAuf(seite, await seite.$eval("#SB_Uebergabe", (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    }));
    assert.equal(await Titel(seite), Caption("bereit"));
}, { geraet: "android" }));

// The editor scrolls the page itself to its text cursor: a cursor moved up under the bars is
// brought out below them.
test("Am Handy bleibt der Textcursor nicht unter den Leisten", { skip: OhneTouch }, () => mitSeite(async (seite) => {
    await Laden(seite, "summe.zkp");
    const unten = await seite.evaluate(async () => {
        const leiste = document.getElementById("Leiste").getBoundingClientRect().bottom;
        const feld = document.getElementById("Editorfeld").getBoundingClientRect();
        // The editor's first lines under the bars, its fourth line below them.
        window.scrollBy(0, feld.top - leiste + 100);
        await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        return leiste;
    });
    const vierte = await seite.$eval("#RE_Editor > .cm-line:nth-child(4)", (l) => {
        const r = l.getBoundingClientRect();
        return { x: r.x + 14, y: r.y + r.height / 2 };
    });
    assert.ok(vierte.y > unten, `line 4 at ${vierte.y}, bars to ${unten}`);
    await TippenAuf(seite, vierte);
    for (let i = 0; i < 3; i++) await seite.keyboard.press("ArrowUp");
    await warten(100);
    const cursor = await seite.evaluate(() => {
        const s = getSelection();
        const r = s.getRangeAt(0).getClientRects()[0] ?? s.getRangeAt(0).startContainer.parentElement.getBoundingClientRect();
        return { top: r.top, zeile: s.anchorNode.parentElement.closest(".cm-line").textContent };
    });
    assert.equal(cursor.zeile, "// Summe 1 + 2 + ... + n");
    assert.ok(cursor.top >= unten, `cursor at ${cursor.top}, bars to ${unten}`);
}, { geraet: "android" }));

// The on-screen keyboards' Enter: Android's, a key without a name (229) and then the input it
// means, or a plain Enter; iOS's, an Enter key whose line break the browser makes in the text.
test("Die Eingabetaste der Bildschirmtastaturen bricht die Zeile, bis in die Maschine", { skip: OhneTouch }, async (t) => {
    const android = (art) => async (seite) => {
        const cdp = await seite.createCDPSession();
        const taste = { key: "Unidentified", code: "", windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 };
        await cdp.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...taste });
        await seite.$eval("#RE_Editor", (e, art) => e.dispatchEvent(new InputEvent("beforeinput",
            { inputType: art, bubbles: true, cancelable: true })), art);
        await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...taste });
    };
    const enter = (seite) => seite.keyboard.press("Enter");
    const faelle = [
        ["android", "insertParagraph", android("insertParagraph")],
        ["android", "insertLineBreak", android("insertLineBreak")],
        ["android", "Enter", enter],
        ["ipad", "Enter", enter],
    ];
    for (const [geraet, name, umbruch] of faelle) {
        await t.test(`${geraet}: ${name}`, () => mitSeite(async (seite) => {
            // The whole text, selected by the editor's menu, is replaced by what is typed.
            await LangDruecken(seite, await ImText(seite, 1));
            await Tippen(seite, ".zk-kontextmenue #select-all");
            for (const zeile of ["cload 7", "store 1", "cadd 5", "end"]) {
                await seite.keyboard.sendCharacter(zeile);
                await umbruch(seite);
                await warten(60);
            }
            assert.deepEqual(await Editorzeilen(seite), ["cload 7", "store 1", "cadd 5", "end", ""]);
            await Tippen(seite, "#SB_Uebergabe");
            await Tippen(seite, "#SB_Run");
            await seite.waitForFunction(() => document.querySelector("title").textContent.includes("fertig"));
            assert.equal((await Anzeige(seite)).akku, "12");
        }, { geraet }));
    }
});
