// SPDX-License-Identifier: GPL-3.0-or-later
// The trace grid in Chromium: its context menu with the window's commands („Kopieren“, the CSV
// that zkrun writes, the inputs that each transfer sets), its keys as an ARIA grid, and
// accessibility with the menu open.
//   bash scripts/web.sh --test   (or, with the page built: cd web && node --test tests/seite/)

import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

import { Anzeige, Box, BoxKnopf, Caption, DateiLaden, Gemerkt, Herunterladen, KernKiste, LangesProtokoll, NurChromium, Quellen, SeitenTests, Tippen, Titel, zkrun } from "./hilfe.mjs";

// Three stores, in cells 1, 3 and 2: rows {5}, {5, _, 7}, {5, 9, 7}.
const DreiStores = "cload 5\nstore 1\ncload 7\nstore 3\ncload 9\nstore 2\nend\n";
// Adds the inputs of cells 1 and 2 into cell 3 and doubles cell 1.
const Addierer = "load 1\nadd 2\nstore 3\nload 1\nadd 1\nstore 1\nload 3\nend\n";
const Eintraege = [
    ["Protokoll_kopieren", "Kopieren"],
    ["Protokoll_speichern", "Protokoll als CSV speichern …"],
    ["Protokoll_eingaben", "Eingaben …"],
];
const EingabenMeldung = (eintrag) =>
    `Ungültige Eingabe: „${eintrag}“ (erwartet Zelle=Wert, Zelle 1 bis 999, z. B. 1=6)`;

const seiten = SeitenTests({ zwischenablage: true });
const mitSeite = seiten.mitSeite;

async function ausfuehren(seite, programm) {
    if (programm !== undefined) await Tippen(seite, programm);
    await seite.click("#SB_Uebergabe");
    await seite.click("#SB_Run");
    await seite.waitForFunction(() => document.querySelector("title").textContent.includes("fertig"));
}

const zelle = (zeile, spalte) => `#SG_Daten [data-row="${zeile}"][data-col="${spalte}"]`;

// The open context menu: its name and entries, and where it stands.
function Menue(seite) {
    return seite.evaluate(() => {
        const m = document.querySelector(".zk-kontextmenue");
        if (!m) return null;
        const r = m.getBoundingClientRect();
        return {
            name: m.getAttribute("aria-label"),
            eintraege: [...m.querySelectorAll("[role=menuitem]")].map((e) => [e.id, e.textContent, !e.disabled]),
            fokus: document.activeElement.id,
            links: r.left,
            oben: r.top,
        };
    });
}

async function menueOeffnen(seite, ziel = "#SG_Daten .zk-reihen, #SG_Daten") {
    await seite.click(ziel, { button: "right" });
    await seite.waitForSelector(".zk-kontextmenue");
}

async function tasten(seite, ...folge) {
    for (const t of folge) {
        const teile = t.split("+");
        for (const m of teile.slice(0, -1)) await seite.keyboard.down(m);
        await seite.keyboard.press(teile.at(-1));
        for (const m of teile.slice(0, -1).reverse()) await seite.keyboard.up(m);
    }
}

// The current cell as a screen reader learns it: the grid's active descendant, and whether it
// lies wholly in the grid's view, below the header row.
function Aktuell(seite) {
    return seite.evaluate(() => {
        const g = document.getElementById("SG_Daten");
        const id = g.getAttribute("aria-activedescendant");
        const z = id ? document.getElementById(id) : null;
        if (!z || !g.contains(z)) return null;
        const r = z.getBoundingClientRect();
        const v = g.getBoundingClientRect();
        const kopf = document.querySelector("#SG_Daten .zk-kopf").getBoundingClientRect();
        return {
            zeile: Number(z.dataset.row), spalte: Number(z.dataset.col),
            rolle: z.getAttribute("role"), colindex: z.getAttribute("aria-colindex"),
            rowindex: z.parentElement.getAttribute("aria-rowindex"),
            sichtbar: r.top >= kopf.bottom - 0.5 && r.bottom <= v.top + g.clientTop + g.clientHeight + 0.5 &&
                r.left >= v.left - 0.5 && r.right <= v.left + g.clientLeft + g.clientWidth + 0.5,
            rahmen: getComputedStyle(z).boxShadow,
            aktuelle: g.querySelectorAll(".zk-aktuell").length,
            zellen: g.querySelectorAll("[data-row]").length,
        };
    });
}

const Zwischenablage = (seite) => seite.evaluate(() => navigator.clipboard.readText());

test("Das Kontextmenü: die Einträge des Fensters, alle aktiv wie dort, vor und nach einem Lauf", () => mitSeite(async (seite) => {
    const erwartet = Eintraege.map(([id, text]) => [id, text, true]);
    await menueOeffnen(seite, "#SG_Daten");
    let m = await Menue(seite);
    assert.equal(m.name, "Datenspeicher");
    assert.deepEqual(m.eintraege, erwartet);
    assert.equal(m.fokus, "Protokoll_kopieren");
    await seite.keyboard.press("Escape");
    assert.equal(await Menue(seite), null);

    await ausfuehren(seite, DreiStores);
    await menueOeffnen(seite, zelle(2, 3));
    m = await Menue(seite);
    assert.deepEqual(m.eintraege, erwartet);
    // At the pointer; the right button made the cell under it current.
    const r = await seite.$eval(zelle(2, 3), (z) => z.getBoundingClientRect().toJSON());
    assert.ok(m.links >= r.left && m.links <= r.right && m.oben >= r.top && m.oben <= r.bottom, JSON.stringify([m, r]));
    await seite.keyboard.press("Escape");
    await seite.focus("#SG_Daten");
    assert.deepEqual((await Aktuell(seite)).zeile, 2);
}));

test("Umschalt+F10 und die Menütaste öffnen das Menü an der aktuellen Zelle", async (t) => {
    for (const taste of ["Shift+F10", "ContextMenu"]) {
        await t.test(taste, { skip: taste === "ContextMenu" && NurChromium("puppeteer sends no ContextMenu key over BiDi") }, () => mitSeite(async (seite) => {
            await ausfuehren(seite, DreiStores);
            await seite.focus("#SG_Daten");
            await tasten(seite, "Control+Home", "ArrowDown", "ArrowRight");
            await tasten(seite, taste);
            await seite.waitForSelector(".zk-kontextmenue");
            const m = await Menue(seite);
            assert.deepEqual(m.eintraege.map((e) => e[0]), Eintraege.map((e) => e[0]));
            assert.equal(m.fokus, "Protokoll_kopieren");
            const r = await seite.$eval(zelle(2, 2), (z) => z.getBoundingClientRect().toJSON());
            assert.ok(m.links >= r.left && m.links <= r.right && Math.abs(m.oben - r.bottom) <= 1, JSON.stringify([m, r]));
            // The menu's keys: down to the CSV entry, Escape closes it.
            await seite.keyboard.press("ArrowDown");
            assert.equal((await Menue(seite)).fokus, "Protokoll_speichern");
            await seite.keyboard.press("Escape");
            assert.equal(await Menue(seite), null);
            // The focus is back on the grid, on the same cell.
            assert.equal(await seite.evaluate(() => document.activeElement.id), "SG_Daten");
            const a = await Aktuell(seite);
            assert.deepEqual([a.zeile, a.spalte], [2, 2]);
        }));
    }
});

test("Kopieren: die gewählten Zellen wie im Fenster, durch die Zwischenablage des Browsers", async (t) => {
    // name, the cell clicked, the keys after it, how it is copied, the clipboard's text
    const faelle = [
        ["eine Zelle", [3, 2], [], "menue", "9"],
        ["leere Zelle", [1, 3], [], "menue", ""],
        ["Block mit Umschalt+Pfeilen", [1, 1], ["Shift+ArrowDown", "Shift+ArrowDown", "Shift+ArrowRight", "Shift+ArrowRight"],
            "menue", "5\t\t\n5\t\t7\n5\t9\t7"],
        ["Block rückwärts", [3, 3], ["Shift+ArrowUp", "Shift+ArrowUp", "Shift+ArrowLeft", "Shift+ArrowLeft"],
            "menue", "5\t\t\n5\t\t7\n5\t9\t7"],
        ["Block per Strg+C", [2, 2], ["Shift+ArrowDown", "Shift+ArrowRight", "Shift+ArrowRight"], "Control+c", "\t7\t\n9\t7\t"],
        ["ein Pfeil ohne Umschalt hebt den Block auf", [1, 1], ["Shift+ArrowDown", "ArrowRight"], "Control+c", ""],
        ["Umschalt+Klick", [1, 1], ["klick:3:2"], "menue", "5\t\n5\t\n5\t9"],
        ["Rechtsklick im Block behält ihn", [1, 1], ["Shift+ArrowDown", "Shift+ArrowRight"], "rechts:2:2", "5\t\n5\t"],
        ["Rechtsklick außerhalb wählt die Zelle", [1, 1], ["Shift+ArrowDown", "Shift+ArrowRight"], "rechts:3:1", "5"],
    ];
    for (const [name, start, folge, wie, text] of faelle) {
        await t.test(name, () => mitSeite(async (seite) => {
            await ausfuehren(seite, DreiStores);
            await seite.evaluate(() => navigator.clipboard.writeText("vorher"));
            await seite.click(zelle(...start));
            for (const f of folge) {
                if (f.startsWith("klick:")) {
                    const [, z, s] = f.split(":");
                    await seite.keyboard.down("Shift");
                    await seite.click(zelle(z, s));
                    await seite.keyboard.up("Shift");
                } else {
                    await tasten(seite, f);
                }
            }
            if (wie.startsWith("rechts:")) {
                const [, z, s] = wie.split(":");
                await menueOeffnen(seite, zelle(z, s));
                await seite.click("#Protokoll_kopieren");
            } else if (wie === "menue") {
                await menueOeffnen(seite, zelle(...start));
                await seite.click("#Protokoll_kopieren");
            } else {
                await tasten(seite, wie);
            }
            await seite.waitForFunction(async (alt) => (await navigator.clipboard.readText()) !== alt, {}, "vorher");
            assert.equal(await Zwischenablage(seite), text);
            assert.equal(await seite.$("#Box[open]"), null);
        }));
    }
});

test("Protokoll als CSV: das CSV des Kerns mit Semikolons und Byte-Order-Mark, wie zkrun es schreibt", async (t) => {
    await t.test("nach dem Programm benannt", () => mitSeite(async (seite) => {
        const beispiel = path.join(Quellen, "data/Programme/summe.zkp");
        await DateiLaden(seite, beispiel);
        await seite.waitForFunction(`!${Gemerkt}.text.includes("erstellt am")`);
        await ausfuehren(seite);
        await menueOeffnen(seite);
        const datei = await Herunterladen(seite, () => seite.click("#Protokoll_speichern"));
        assert.equal(datei.name, "summe.csv");
        assert.equal(datei.text, "\uFEFF" + zkrun("--csv", "--trenner", ";", beispiel));
        assert.ok(datei.text.split("\n").length > 5);
    }));
    await t.test("ohne Programmdatei: protokoll.csv", () => mitSeite(async (seite) => {
        await ausfuehren(seite, DreiStores);
        await menueOeffnen(seite);
        const datei = await Herunterladen(seite, () => seite.click("#Protokoll_speichern"));
        assert.equal(datei.name, "protokoll.csv");
        assert.equal(datei.text, "\uFEFFSchritt;Zeile;C[1];C[2];C[3]\n2;2;5;;\n4;4;5;;7\n6;6;5;9;7\n");
    }));
});

// 2000 passes over cells 2..51, each storing C[52] + n into C[n], then counting C[52] down:
// about 200,000 rows of 52 cells, a CSV of many pieces.
const VieleZeilen = "cload 2000\nstore 52\ncload 2\nstore 1\nload 52\nadd 1\nistore 1\nload 1\ncadd 1\nstore 1\n" +
    "csub 51\njzero 5\nload 52\ncsub 1\nstore 52\njzero 18\ngoto 3\nend\n";

test("Protokoll als CSV in Stücken: eine große Datei ganz, die Seite antwortet derweil, ein Fehler in der Box", async (t) => {
    await t.test("200 000 Zeilen: das CSV des Kerns, auch wenn derweil übergeben wird", () => mitSeite(async (seite) => {
        await ausfuehren(seite, VieleZeilen);
        await seite.waitForFunction(() => Number(document.getElementById("SG_Daten").getAttribute("aria-rowcount")) > 200_000);
        // When the page handles a click, and when the download begins.
        await seite.evaluate(() => {
            window.zkZeiten = {};
            document.getElementById("SB_Uebergabe").addEventListener("click", () => { window.zkZeiten.klick = performance.now(); });
            document.addEventListener("click", (e) => {
                if (e.target instanceof HTMLAnchorElement && e.target.download) window.zkZeiten.download = performance.now();
            }, true);
        });
        await menueOeffnen(seite);
        const datei = await Herunterladen(seite, async () => {
            await seite.click("#Protokoll_speichern");
            // A transfer while the file is written: the file keeps the trace as it was.
            await seite.click("#SB_Uebergabe");
        });
        const zeiten = await seite.evaluate(() => window.zkZeiten);
        assert.ok(zeiten.klick < zeiten.download, `the click handled before the download: ${JSON.stringify(zeiten)}`);
        assert.equal(await Titel(seite), Caption("bereit"));
        const k = await KernKiste();
        k.zeilenSetzen(VieleZeilen);
        k.uebergeben();
        k.starten();
        while (k.weiter(-1, 100) === -1);
        const erwartet = Buffer.from(k.csv(";", true));
        k.freigeben();
        assert.ok(erwartet.length > 20 * 2 ** 20, `${erwartet.length} Bytes`);
        assert.equal(datei.bytes.length, erwartet.length);
        assert.ok(datei.bytes.equals(erwartet));
    }));

    await t.test("ein Blob, den der Browser nicht anlegt: die Fehlerbox, keine Datei", () => mitSeite(async (seite) => {
        await ausfuehren(seite, DreiStores);
        await seite.evaluate(() => {
            const Echt = Blob;
            window.Blob = class extends Echt {
                constructor(teile, art) {
                    if (art?.type === "text/csv") throw new RangeError("Array buffer allocation failed");
                    super(teile, art);
                }
            };
        });
        await menueOeffnen(seite);
        await seite.click("#Protokoll_speichern");
        const box = await Box(seite);
        assert.equal(box.symbol, "fehler");
        assert.equal(box.text, "Der Browser konnte die CSV-Datei nicht anlegen: Das Protokoll wurde nicht als CSV gespeichert.");
        await BoxKnopf(seite, "OK");
    }));
});

// Opens „Eingaben …“ and enters text (null: Abbrechen); the box as it opened.
async function eingabenEingeben(seite, text) {
    await menueOeffnen(seite);
    await seite.click("#Protokoll_eingaben");
    const box = await Box(seite);
    const feld = await seite.$eval("#Boxeingabe", (f) => ({ wert: f.value, fokus: document.activeElement === f, sichtbar: !f.hidden }));
    if (text === null) {
        await BoxKnopf(seite, "Abbrechen");
    } else {
        await tasten(seite, "Control+a", "Backspace");
        await seite.keyboard.type(text);
        await seite.keyboard.press("Enter");
    }
    await seite.waitForFunction(() => !document.querySelector("#Box[open]") ||
        document.querySelector("#Box").dataset.symbol === "fehler");
    // The box answers on its close event, a task of its own: the command goes on after it.
    await seite.evaluate(() => new Promise((weiter) => setTimeout(weiter, 0)));
    return { box, feld };
}

const Marke = (seite) => seite.$eval("#Eingabenmarke", (m) => (m.hidden ? null : m.title));

test("Eingaben: gute, schlechte, leere; nach jeder Übergabe gesetzt, wie zkrun --zelle; Neu löscht sie", () => mitSeite(async (seite) => {
    await Tippen(seite, Addierer);
    assert.equal(await Marke(seite), null);
    const { box, feld } = await eingabenEingeben(seite, "1=6 2=7");
    assert.deepEqual(box, { titel: "Eingaben", text: "Zellen vor dem Lauf, z. B. 1=6 2=7", knoepfe: ["OK", "Abbrechen"], symbol: "keins" });
    assert.deepEqual(feld, { wert: "", fokus: true, sichtbar: true });
    assert.equal(await Marke(seite), "Eingaben: C[1]=6, C[2]=7");
    // The mark sits in the grid's top right corner.
    const lage = await seite.evaluate(() => {
        const m = document.getElementById("Eingabenmarke").getBoundingClientRect();
        const g = document.getElementById("SG_Daten");
        const r = g.getBoundingClientRect();
        return { rechts: r.left + g.clientLeft + g.clientWidth - m.right, oben: m.top - r.top };
    });
    assert.ok(Math.abs(lage.rechts) <= 1 && lage.oben >= 0 && lage.oben <= 22, JSON.stringify(lage));

    // Every transfer sets them again, also after a run changed those cells; the trace is the
    // runner's with the same presets.
    const quelle = path.join(mkdtempSync(path.join(tmpdir(), "zk-gitter-")), "addierer.txt");
    writeFileSync(quelle, Addierer);
    for (let lauf = 0; lauf < 2; ++lauf) {
        await ausfuehren(seite);
        assert.equal((await Anzeige(seite)).akku, "13");
    }
    await menueOeffnen(seite);
    const datei = await Herunterladen(seite, () => seite.click("#Protokoll_speichern"));
    assert.equal(datei.text, "\uFEFF" + zkrun("--csv", "--trenner", ";", "--zelle", "1=6", "--zelle", "2=7", quelle));

    // name, entry (null: Abbrechen), the error box's text or "", the dialog's text next time, the mark
    const faelle = [
        ["Zelle zu groß: die alten bleiben", "2=7 1000=1", EingabenMeldung("1000=1"), "1=6 2=7", "Eingaben: C[1]=6, C[2]=7"],
        ["kein Paar", "2=x", EingabenMeldung("2=x"), "1=6 2=7", "Eingaben: C[1]=6, C[2]=7"],
        ["Abbrechen behält sie", null, "", "1=6 2=7", "Eingaben: C[1]=6, C[2]=7"],
        ["ersetzt", " 3=-1  +4=2 ", "", "3=-1 4=2", "Eingaben: C[3]=-1, C[4]=2"],
        ["leer löscht", "", "", "", null],
    ];
    for (const [name, eingabe, fehler, danach, marke] of faelle) {
        await eingabenEingeben(seite, eingabe);
        if (fehler) {
            assert.deepEqual(await Box(seite), { titel: "Zifferkiste", text: fehler, knoepfe: ["OK"], symbol: "fehler" }, name);
            await BoxKnopf(seite, "OK");
        }
        assert.equal(await seite.$("#Box[open]"), null, name);
        assert.equal(await Marke(seite), marke, name);
        const { feld } = await eingabenEingeben(seite, null);
        assert.equal(feld.wert, danach, name);
    }
    // Neu clears them.
    await eingabenEingeben(seite, "5=1");
    assert.equal(await Marke(seite), "Eingaben: C[5]=1");
    await seite.click("#BB_neu");
    await Box(seite);
    await BoxKnopf(seite, "Nein");
    await seite.waitForFunction(() => document.getElementById("Eingabenmarke").hidden);
    assert.equal((await eingabenEingeben(seite, null)).feld.wert, "");
}));

test("Tastatur: die aktuelle Zelle wandert mit Pfeilen, Pos1/Ende, Bild auf/ab, Strg+Pos1/Ende, immer sichtbar", () => mitSeite(async (seite) => {
    // Far more rows than the browser gives pixels to.
    const zeilen = await LangesProtokoll(seite, 500000);
    const seitenzeilen = await seite.$eval("#SG_Daten", (g) => Math.floor((g.clientHeight - 20) / 20));

    // The header row: column headers "C[1]" … with their column index, as row 1.
    const kopf = await seite.$eval("#SG_Daten .zk-kopf", (k) => ({
        rolle: k.getAttribute("role"), rowindex: k.getAttribute("aria-rowindex"),
        zellen: [...k.children].slice(0, 3).map((z) => [z.getAttribute("role"), z.getAttribute("aria-colindex"), z.textContent]),
    }));
    assert.deepEqual(kopf, { rolle: "row", rowindex: "1",
        zellen: [["columnheader", "1", "C[1]"], ["columnheader", "2", "C[2]"], ["columnheader", "3", "C[3]"]] });

    // Focus: the first cell shown (the grid follows the newest row) is current at once.
    await seite.focus("#SG_Daten");
    const start = await Aktuell(seite);
    assert.equal(start.spalte, 1);
    assert.equal(start.zeile, zeilen - seitenzeilen + 1);

    // key, expected row and column after it
    const schritte = [
        ["Control+Home", 1, 1],
        ["ArrowUp", 1, 1],
        ["ArrowLeft", 1, 1],
        ["ArrowDown", 2, 1],
        ["ArrowRight", 2, 2],
        ["End", 2, 999],
        ["ArrowRight", 2, 999],
        ["Home", 2, 1],
        ["PageDown", 2 + seitenzeilen, 1],
        ["PageDown", 2 + 2 * seitenzeilen, 1],
        ["PageUp", 2 + seitenzeilen, 1],
        ["Control+End", zeilen, 999],
        ["ArrowDown", zeilen, 999],
        ["PageUp", zeilen - seitenzeilen, 999],
        ["ArrowUp", zeilen - seitenzeilen - 1, 999],
        ["Control+Home", 1, 1],
    ];
    for (const [taste, zeile, spalte] of schritte) {
        await tasten(seite, taste);
        const a = await Aktuell(seite);
        assert.ok(a, `${taste}: no active descendant`);
        assert.deepEqual([a.zeile, a.spalte], [zeile, spalte], taste);
        assert.equal(a.rolle, "gridcell", taste);
        assert.equal(a.colindex, String(spalte), taste);
        assert.equal(a.rowindex, String(zeile + 1), taste);
        assert.equal(a.aktuelle, 1, taste);
        assert.ok(a.sichtbar, `${taste}: the current cell is in view`);
        assert.ok(a.zellen < 2000, `${taste}: ${a.zellen} cells drawn`);
        // The focus frame: black outside, white inside.
        assert.match(a.rahmen, /^rgb\(0, 0, 0\) 0px 0px 0px 1px inset, rgb\(255, 255, 255\) 0px 0px 0px 2px inset$/, taste);
        // The cell shows its row's value.
        if (spalte === 1) assert.equal(await seite.$eval(zelle(zeile, 1), (z) => z.textContent), String(zeile - 1), taste);
    }
    // Without focus no frame: the cell keeps only its own edge (here the changed cell's).
    await seite.focus("#E_Akku");
    assert.equal(await seite.$eval("#SG_Daten .zk-aktuell", (z) => getComputedStyle(z).boxShadow),
        "rgb(0, 110, 0) 0px 0px 0px 1px inset");
}));

test("axe-core: das Gitter mit offenem Menü und der Eingabendialog ohne ernste Mängel", () => mitSeite(async (seite) => {
    await ausfuehren(seite, DreiStores);
    await seite.focus("#SG_Daten");
    await tasten(seite, "Shift+ArrowDown");
    await seite.evaluate(() => navigator.clipboard.writeText(""));
    await tasten(seite, "Shift+F10");
    await seite.waitForSelector(".zk-kontextmenue");
    await seite.addScriptTag({ path: createRequire(import.meta.url).resolve("axe-core") });
    const pruefen = async () => {
        const ergebnis = await seite.evaluate(() => globalThis.axe.run(document));
        return ergebnis.violations.filter((v) => v.impact === "serious" || v.impact === "critical")
            .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
    };
    assert.deepEqual(await pruefen(), []);
    await seite.keyboard.press("Escape");
    await eingabenEingeben(seite, "1=6");
    await menueOeffnen(seite);
    await seite.click("#Protokoll_eingaben");
    await Box(seite);
    assert.deepEqual(await pruefen(), []);
    await BoxKnopf(seite, "Abbrechen");
    assert.equal(await Titel(seite), Caption("fertig"));
}));
