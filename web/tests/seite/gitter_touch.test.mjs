// SPDX-License-Identifier: GPL-3.0-or-later
// The trace grid by touch, in Chromium as a phone and a tablet: cells a finger can hit that show
// their values whole, a long press that opens the grid's menu as a right click does (and only
// once, whoever raises it), a swipe that scrolls, a tap that shows a cell's value and origin,
// the buttons beside the grid, and a row or a column copied by touch. With a mouse the grid is
// as it was.
//   cd web && node --test tests/seite/gitter_touch.test.mjs

import { test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";

import { LangesProtokoll, NurChromium, SeitenTests, Tippen } from "./hilfe.mjs";

// Firefox is given no touch screen: its screen stays one for a mouse (pointer: fine).
const OhneTouch = NurChromium("puppeteer's BiDi viewport emulates no touch screen (pointer: coarse)");

// Three stores, in cells 1, 3 and 2: rows {5}, {5, _, 7}, {5, 9, 7}.
const DreiStores = "cload 5\nstore 1\ncload 7\nstore 3\ncload 9\nstore 2\nend\n";
// Values as wide as the machine's: the widest, -2147483648, has 11 characters.
const GrosseWerte = "cload 1234567\nstore 1\ncload -2147483648\nstore 2\ncload 2147483647\nstore 3\ncload 42\nstore 4\nend\n";

const Handy = { breite: 390, hoehe: 844, touch: true };
const Tablet = { breite: 768, hoehe: 1024, touch: true };
const Maus = { breite: 1024, hoehe: 768 };

const seiten = SeitenTests({ zwischenablage: true });
const mitSeite = seiten.mitSeite;

const warten = (ms) => new Promise((f) => setTimeout(f, ms));
const zelle = (zeile, spalte) => `#SG_Daten [data-row="${zeile}"][data-col="${spalte}"]`;

async function ausfuehren(seite, programm) {
    await Tippen(seite, programm);
    await seite.click("#SB_Uebergabe");
    await seite.click("#SB_Run");
    await seite.waitForFunction(() => document.querySelector("title").textContent.includes("fertig"));
    await seite.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// The middle of an element, scrolled into the screen's view (the page, not the grid).
async function Mitte(seite, auswahl) {
    return seite.$eval(auswahl, (e) => {
        e.scrollIntoView({ block: "nearest" });
        const r = e.getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
}

async function tippen(seite, auswahl) {
    const { x, y } = await Mitte(seite, auswahl);
    await seite.touchscreen.tap(x, y);
}

// A finger held on the spot; mitten runs while it is down, this long after it came down.
async function langDruecken(seite, auswahl, { mitten, nach = 0 } = {}) {
    const { x, y } = await Mitte(seite, auswahl);
    await seite.touchscreen.touchStart(x, y);
    if (mitten) {
        await warten(nach);
        await mitten(x, y);
        await warten(Math.max(0, 700 - nach));
    } else {
        await warten(700);
    }
    await seite.touchscreen.touchEnd();
    await warten(100);
}

// Counts the menus the page opens, the clicks that reach the grid's cells and the editor's
// marked line, from now on.
function Zaehlen(seite) {
    return seite.evaluate(() => {
        const z = (globalThis.zkZaehler = { menues: 0, klicks: 0 });
        new MutationObserver((liste) => {
            for (const m of liste) for (const n of m.addedNodes) if (n.classList?.contains("zk-kontextmenue")) z.menues++;
        }).observe(document.body, { childList: true });
        document.querySelector("#SG_Daten .zk-reihen").addEventListener("click", () => z.klicks++);
    });
}
const Zaehler = (seite) => seite.evaluate(() => globalThis.zkZaehler);

// The open menu's entries as [id, enabled], "-" for a separator, and where it stands.
function Menue(seite) {
    return seite.evaluate(() => {
        const m = document.querySelector(".zk-kontextmenue");
        if (!m) return null;
        const r = m.getBoundingClientRect();
        return {
            eintraege: [...m.children].map((e) => e.getAttribute("role") === "separator" ? "-" : [e.id, !e.disabled]),
            links: r.left, oben: r.top, unten: r.bottom, boden: innerHeight,
        };
    });
}

// The current cell and the selected cells drawn, as [row, column].
function Auswahl(seite) {
    return seite.evaluate(() => {
        const rc = (z) => [Number(z.dataset.row), Number(z.dataset.col)];
        const a = document.querySelector("#SG_Daten .zk-aktuell");
        return { aktuell: a ? rc(a) : null, gewaehlt: [...document.querySelectorAll("#SG_Daten .zk-gewaehlt")].map(rc) };
    });
}

const Hinweis = (seite) => seite.$eval("#Gitterhinweis", (h) => (h.hidden ? null : h.textContent));

test("Größe: für Finger mindestens 44 × 44 und jeder Wert ganz, mit der Maus 35 × 20 wie bisher", async (t) => {
    // name, screen, whether it is touched
    const faelle = [["Handy", Handy, true], ["Tablet", Tablet, true], ["Maus", Maus, false]];
    for (const [name, groesse, finger] of faelle) {
        await t.test(name, { skip: finger && OhneTouch }, () => mitSeite(async (seite) => {
            await ausfuehren(seite, GrosseWerte);
            const g = await seite.evaluate(() => {
                const zellen = [...document.querySelectorAll("#SG_Daten .zk-reihen [data-row]")];
                const r = zellen[0].getBoundingClientRect();
                return {
                    breite: r.width, hoehe: r.height,
                    kopfhoehe: document.querySelector("#SG_Daten .zk-kopf > div").getBoundingClientRect().height,
                    werte: zellen.filter((z) => z.textContent !== "").map((z) => z.textContent),
                    abgeschnitten: zellen.filter((z) => z.scrollWidth > z.clientWidth).map((z) => z.textContent),
                    leiste: getComputedStyle(document.getElementById("Gitterleiste")).display,
                    knoepfe: [...document.querySelectorAll("#Gitterleiste button")].map((k) => {
                        const b = k.getBoundingClientRect();
                        return [k.id, k.textContent, b.width >= 44 && b.height >= 44];
                    }),
                };
            });
            assert.ok(g.werte.includes("-2147483648") && g.werte.includes("1234567"), JSON.stringify(g.werte));
            if (finger) {
                assert.ok(g.breite >= 44 && g.hoehe >= 44 && g.kopfhoehe >= 44, JSON.stringify(g));
                assert.deepEqual(g.abgeschnitten, []);
                assert.equal(g.leiste, "flex");
                assert.deepEqual(g.knoepfe, [["BB_ErsteZeile", "Zur ersten Zeile", true],
                    ["BB_LetzteZeile", "Zur letzten Zeile", true], ["BB_Protokollmenue", "Menü", true]]);
            } else {
                assert.deepEqual([g.breite, g.hoehe, g.kopfhoehe], [35, 20, 20]);
                // As in the window: a wide value is cut.
                assert.ok(g.abgeschnitten.includes("-2147483648"));
                assert.equal(g.leiste, "none");
                assert.equal(await seite.$eval("#SG_Daten", (e) => e.getAttribute("style")), null);
            }
        }, groesse));
    }
    // A new trace starts narrow again.
    await t.test("die Breite folgt dem Protokoll", { skip: OhneTouch }, () => mitSeite(async (seite) => {
        const breite = () => seite.$eval(zelle(1, 1), (z) => z.getBoundingClientRect().width);
        await ausfuehren(seite, GrosseWerte);
        assert.ok((await breite()) > 70);
        await ausfuehren(seite, DreiStores);
        assert.equal(await breite(), 44);
    }, Handy));
});

test("Langer Druck: das Menü des Gitters an der Zelle, wie ein Rechtsklick, und nichts sonst", { skip: OhneTouch }, async (t) => {
    const Eintraege = [["Protokoll_kopieren", true], ["Protokoll_speichern", true], ["Protokoll_eingaben", true], "-",
        ["Protokoll_zeile", true], ["Protokoll_spalte", true]];
    // name, what raises the browser's own menu event during the press (Android's; none: iPad's)
    const faelle = [
        ["ohne Menüereignis des Browsers", null],
        ["Menüereignis vor dem langen Druck", 250],
        ["Menüereignis nach dem langen Druck", 600],
    ];
    for (const [name, nach] of faelle) {
        await t.test(name, () => mitSeite(async (seite) => {
            await ausfuehren(seite, DreiStores);
            await Zaehlen(seite);
            const browsermenue = nach === null ? undefined : (x, y) => seite.evaluate((x, y) => {
                const ziel = document.elementFromPoint(x, y);
                ziel.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true, clientX: x, clientY: y, button: 2 }));
            }, x, y);
            await langDruecken(seite, zelle(2, 3), { mitten: browsermenue, nach });
            const m = await Menue(seite);
            assert.deepEqual(m?.eintraege, Eintraege);
            // At the finger, on the cell it made current; no tap, no drag selection, no hint.
            const r = await seite.$eval(zelle(2, 3), (z) => z.getBoundingClientRect().toJSON());
            assert.ok(m.links >= r.left - 1 && m.links <= r.right && m.oben >= r.top - 1 && m.oben <= r.bottom, JSON.stringify([m, r]));
            assert.deepEqual(await Auswahl(seite), { aktuell: [2, 3], gewaehlt: [[2, 3]] });
            assert.deepEqual(await Zaehler(seite), { menues: 1, klicks: 0 });
            assert.equal(await Hinweis(seite), null);
            // Kopieren from it: the cell.
            await seite.evaluate(() => navigator.clipboard.writeText("vorher"));
            await tippen(seite, "#Protokoll_kopieren");
            await seite.waitForFunction(async () => (await navigator.clipboard.readText()) === "7");
        }, Tablet));
    }
});

test("Zeile und Spalte per Finger wählen und kopieren; ein langer Druck im Block behält ihn", { skip: OhneTouch }, async (t) => {
    // name, the cell tapped, the entry, the cell pressed long after it, the block drawn, the clipboard's text
    const faelle = [
        ["Zeile", [2, 2], "#Protokoll_zeile", [2, 1], [[2, 1], [2, 2], [2, 3]], "5\t\t7"],
        ["Spalte", [1, 3], "#Protokoll_spalte", [3, 3], [[1, 3], [2, 3], [3, 3]], "\n7\n7"],
        ["Zeile, dann ein langer Druck außerhalb", [3, 1], "#Protokoll_zeile", [1, 2], [[1, 2]], ""],
    ];
    for (const [name, start, eintrag, druck, block, text] of faelle) {
        await t.test(name, () => mitSeite(async (seite) => {
            await ausfuehren(seite, DreiStores);
            await seite.evaluate(() => navigator.clipboard.writeText("vorher"));
            await tippen(seite, zelle(...start));
            await langDruecken(seite, zelle(...start));
            await tippen(seite, eintrag);
            await langDruecken(seite, zelle(...druck));
            assert.deepEqual((await Auswahl(seite)).gewaehlt, block);
            await tippen(seite, "#Protokoll_kopieren");
            await seite.waitForFunction(async () => (await navigator.clipboard.readText()) !== "vorher");
            assert.equal(await seite.evaluate(() => navigator.clipboard.readText()), text);
        }, Handy));
    }
});

test("Tippen: Wert und Herkunft der Zelle daneben, bis zum nächsten Tippen, ohne Fokus", { skip: OhneTouch }, () => mitSeite(async (seite) => {
    await ausfuehren(seite, DreiStores);
    // The grid at the screen's top: a hint above a top row would cover the header.
    await seite.$eval("#SG_Daten", (g) => window.scrollTo(0, g.getBoundingClientRect().top + scrollY));
    // cell, the hint's text
    const faelle = [
        [[1, 1], "C[1] = 5\nZeile 2: store 1 – Schritt 2"],
        [[3, 2], "C[2] = 9\nZeile 6: store 2 – Schritt 6"],
        [[1, 3], "C[3] ist leer\nZeile 2: store 1 – Schritt 2"],
    ];
    for (const [stelle, text] of faelle) {
        const { x, y } = await seite.$eval(zelle(...stelle), (z) => {
            const r = z.getBoundingClientRect();
            return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
        });
        await seite.touchscreen.tap(x, y);
        await warten(600);
        assert.equal(await Hinweis(seite), text, text);
        const lage = await seite.evaluate((auswahl) => {
            const h = document.getElementById("Gitterhinweis").getBoundingClientRect();
            const z = document.querySelector(auswahl).getBoundingClientRect();
            return { frei: h.bottom <= z.top || h.top >= z.bottom || h.right <= z.left || h.left >= z.right,
                sichtbar: h.left >= 0 && h.right <= innerWidth && h.top >= 0 && h.bottom <= innerHeight,
                fokus: document.activeElement.id };
        }, zelle(...stelle));
        assert.deepEqual(lage, { frei: true, sichtbar: true, fokus: "SG_Daten" }, text);
        assert.deepEqual((await Auswahl(seite)).aktuell, stelle, text);
    }
    // The hint and the buttons beside the grid, to a screen reader.
    await seite.addScriptTag({ path: createRequire(import.meta.url).resolve("axe-core") });
    const maengel = await seite.evaluate(async () => (await globalThis.axe.run(document)).violations
        .filter((v) => v.impact === "serious" || v.impact === "critical").map((v) => v.id));
    assert.deepEqual(maengel, []);
    // A tap elsewhere ends it.
    await tippen(seite, "#Label2");
    assert.equal(await Hinweis(seite), null);
    // A new trace takes it away.
    await tippen(seite, zelle(2, 1));
    assert.notEqual(await Hinweis(seite), null);
    await seite.evaluate(() => document.getElementById("SB_Uebergabe").click());
    await seite.waitForFunction(() => document.getElementById("Gitterhinweis").hidden);
}, Handy));

test("Wischen rollt das Gitter und wählt nichts; die Knöpfe führen zur ersten und letzten Zeile und öffnen das Menü", { skip: OhneTouch }, () => mitSeite(async (seite) => {
    // More rows than the browser gives pixels to at 44 pixels a row.
    const zeilen = await LangesProtokoll(seite, 200000);
    await Zaehlen(seite);
    const Oben = () => seite.evaluate(() => {
        const g = document.getElementById("SG_Daten");
        const reihen = [...g.querySelectorAll(".zk-reihen > div")];
        const kopf = g.querySelector(".zk-kopf").getBoundingClientRect().bottom;
        // The first row whose cells are whole below the header: rows stand on whole cells.
        const erste = reihen.find((r) => r.getBoundingClientRect().top >= kopf - 0.5);
        return { zeile: Number(erste.firstElementChild.dataset.row), wert: erste.firstElementChild.textContent,
            buendig: Math.abs(erste.getBoundingClientRect().top - kopf) < 0.5, oben: g.scrollTop };
    });
    await tippen(seite, "#BB_ErsteZeile");
    await seite.waitForFunction(() => document.getElementById("SG_Daten").scrollTop === 0);
    await warten(100);
    assert.deepEqual(await Oben(seite), { zeile: 1, wert: "0", buendig: true, oben: 0 });

    // A swipe up scrolls down, by whole cells; the finger selects nothing.
    const { x, y } = await Mitte(seite, "#SG_Daten");
    await seite.touchscreen.touchStart(x, y + 100);
    for (let i = 1; i <= 10; i++) await seite.touchscreen.touchMove(x, y + 100 - 20 * i);
    await seite.touchscreen.touchEnd();
    await warten(800);
    const gerollt = await Oben(seite);
    assert.ok(gerollt.oben > 0 && gerollt.zeile > 1 && gerollt.buendig, JSON.stringify(gerollt));
    assert.equal(gerollt.wert, String(gerollt.zeile - 1));
    assert.deepEqual(await Auswahl(seite), { aktuell: null, gewaehlt: [] });
    assert.deepEqual(await Zaehler(seite), { menues: 0, klicks: 0 });

    // Without a current cell the menu button opens the menu at the grid's corner, row and
    // column disabled.
    await tippen(seite, "#BB_Protokollmenue");
    let m = await Menue(seite);
    assert.deepEqual(m.eintraege.slice(-2), [["Protokoll_zeile", false], ["Protokoll_spalte", false]]);
    await tippen(seite, "#Label2");
    assert.equal(await Menue(seite), null);

    await tippen(seite, "#BB_LetzteZeile");
    await seite.waitForFunction(() => {
        const g = document.getElementById("SG_Daten");
        return g.scrollTop >= g.scrollHeight - g.clientHeight - 1;
    });
    await warten(100);
    const unten = await seite.evaluate(() => {
        const z = [...document.querySelectorAll("#SG_Daten .zk-reihen > div")].at(-1).firstElementChild;
        return { zeile: Number(z.dataset.row), wert: z.textContent,
            ganz: z.getBoundingClientRect().bottom <= document.getElementById("SG_Daten").getBoundingClientRect().bottom };
    });
    assert.deepEqual(unten, { zeile: zeilen, wert: String(zeilen - 1), ganz: true });

    // After a tap the button opens it at the current cell, as Shift+F10 does.
    await tippen(seite, zelle(zeilen - 1, 1));
    await tippen(seite, "#BB_Protokollmenue");
    m = await Menue(seite);
    const r = await seite.$eval(zelle(zeilen - 1, 1), (z) => z.getBoundingClientRect().toJSON());
    // Below the cell, or, where the screen ends first, moved up to end there, still at the cell.
    const amBoden = Math.abs(m.unten - m.boden) < 1 && m.oben <= r.bottom + 1;
    assert.ok(m.links >= r.left && m.links <= r.right && (amBoden || (m.oben >= r.top && m.oben <= r.bottom + 1)),
        JSON.stringify([m, r]));
    assert.deepEqual(m.eintraege.slice(-2), [["Protokoll_zeile", true], ["Protokoll_spalte", true]]);
    await seite.keyboard.press("Escape");
    // The keys still reach the first row, in view.
    await seite.focus("#SG_Daten");
    await seite.keyboard.down("Control");
    await seite.keyboard.press("Home");
    await seite.keyboard.up("Control");
    assert.deepEqual((await Oben(seite)).zeile, 1);
    assert.deepEqual((await Auswahl(seite)).aktuell, [1, 1]);
}, Tablet));
