// SPDX-License-Identifier: GPL-3.0-or-later
// The page's main path in WebKit (webkit.mjs): the start, example programs loaded through the
// file input and run in full and step by step as zkrun runs them, the message boxes, a load
// after the question about changes, saving, the help window, the task check in its worker and
// the single file from file://.
//   cd web && node --test tests/webkit/

import { test } from "node:test";
import assert from "node:assert/strict";
import { copyFileSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";

import { Caption, Gemerkt, ProtokollLesen, Quellen, Seite as Gebaut, zkrun } from "../seite/hilfe.mjs";
import { By, WebKitTests } from "./webkit.mjs";

const Beispiel = (name) => path.join(Quellen, "data/Programme", name);
const Geaendert = "Das Programm wurde geändert. Änderungen speichern?";

const webkit = WebKitTests();
const mitSeite = webkit.mitSeite;

const Geladen = (s) => s.warten(`(${Gemerkt})?.text.includes("end") && !(${Gemerkt}).text.includes("erstellt am")`);
const LaufEnde = (s) => s.warten(`!document.querySelector("title").textContent.includes("arbeitet") ||
    document.querySelector("#Box[open]")`);

// The trace grid as zkrun reports it, up to its highest cell.
async function ProtokollWieZkrun(s, bericht) {
    const hoechste = Math.max(1, ...bericht.protokoll.flatMap((r) => Object.keys(r).map(Number)));
    const p = await s.asynchron(ProtokollLesen, hoechste);
    assert.deepEqual(p.nummern, bericht.protokoll.map((_, i) => i + 1));
    assert.deepEqual(p.reihen, bericht.protokoll.map((r) => Object.fromEntries(Object.entries(r).filter(([z]) => Number(z) <= hoechste))));
}

test("Der Anfang: Titel, Anzeigen, Editor", () => mitSeite(async (s) => {
    assert.equal(await s.titel(), Caption("nicht bereit"));
    assert.deepEqual(await s.anzeige(), { akku: "", befehl: "---------" });
    const zeilen = await s.editorzeilen();
    assert.match(zeilen[0], /^\/\/ erstellt am \d\d\.\d\d\.\d\d$/);
    assert.deepEqual(zeilen.slice(1), ["// von :", "", "end", ""]);
}));

test("Die Beispiele laufen wie mit zkrun, vollständig und schrittweise", async (t) => {
    const faelle = [
        ["summe.zkp", "vollständig"], ["ggt.zkp", "vollständig"], ["bubblesort.zkp", "vollständig"],
        ["istore_fehler.zkp", "vollständig"], ["summe.zkp", "schrittweise"], ["istore_fehler.zkp", "schrittweise"],
    ];
    for (const [name, art] of faelle) {
        await t.test(`${name} ${art}`, () => mitSeite(async (s) => {
            const bericht = JSON.parse(zkrun("--json", "--protokoll", Beispiel(name)));
            await s.dateiLaden(Beispiel(name));
            await Geladen(s);
            assert.deepEqual((await s.editorzeilen()).slice(0, -1), JSON.parse(zkrun("--zeilen", Beispiel(name))));
            await s.klick("#SB_Uebergabe");
            assert.equal(await s.titel(), Caption("bereit"));
            if (art === "vollständig") {
                await s.klick("#SB_Run");
                await LaufEnde(s);
            } else {
                // A step at a time until the run ends or a box says why it stopped.
                await s.klick("#SB_Schritt");
                for (let i = 1; i <= bericht.schritte; i++) {
                    if (await s.skript(() => document.querySelector("#Box[open]") !== null ||
                        !document.querySelector("title").textContent.includes("arbeitet"))) break;
                    await s.klick("#SB_Schritt");
                }
            }
            for (const m of bericht.meldungen) {
                assert.deepEqual(await s.box(), { titel: "Zifferkiste", text: m.replace(/\r/g, "\n"), knoepfe: ["OK"], symbol: "keins" });
                await s.boxKnopf("OK");
            }
            await s.warten(`!document.querySelector("#Box[open]")`);
            if (art === "vollständig") {
                await s.warten(`!document.querySelector("title").textContent.includes("arbeitet")`);
                const wort = { fertig: "fertig", abgebrochen: "abgebrochen" }[bericht.status];
                assert.equal(await s.titel(), Caption(wort));
                const a = await s.anzeige();
                assert.equal(a.akku, bericht.akku_text);
                assert.equal(a.befehl, bericht.status === "abgebrochen" ? "Abbruch" : bericht.befehl);
            } else {
                assert.equal((await s.anzeige()).akku, bericht.akku_text);
            }
            await ProtokollWieZkrun(s, bericht);
        }));
    }
});

test("Die Boxen: ohne Übergabe, Info, die Frage nach Änderungen mit Ja, Nein, Abbrechen", async (t) => {
    await t.test("die Fehlerbox einer Übergabe, danach die Meldung ohne Übergabe", () => mitSeite(async (s) => {
        await s.tippen("cload 5x\nend\n");
        await s.klick("#SB_Uebergabe");
        assert.deepEqual(await s.box(), { titel: "Zifferkiste", text: "'5x' ist kein gültiger Integerwert.",
            knoepfe: ["OK"], symbol: "fehler" });
        await s.boxKnopf("OK");
        await s.warten(`!document.querySelector("#Box[open]")`);
        await s.klick("#SB_Run");
        assert.deepEqual(await s.box(), { titel: "Zifferkiste", text: "Programm wurde noch nicht übergeben !",
            knoepfe: ["OK"], symbol: "keins" });
        await s.boxKnopf("OK");
        await s.warten(`!document.querySelector("#Box[open]")`);
        assert.equal(await s.titel(), Caption("nicht bereit"));
    }));
    await t.test("Info", () => mitSeite(async (s) => {
        const version = readFileSync(path.join(Quellen, "CMakeLists.txt"), "utf8").match(/project\(Zifferkiste VERSION ([0-9.]+)/)[1];
        await s.klick("#SB_info");
        assert.deepEqual(await s.box(), {
            titel: "Info", text: `Zifferkiste\n\n    Version ${version}   \n\n   Zifferkiste-Team  `, knoepfe: ["OK"], symbol: "keins",
        });
        await s.boxKnopf("OK");
        await s.warten(`!document.querySelector("#Box[open]")`);
    }));
    // [answer, the text stays]
    for (const [knopf, bleibt] of [["Abbrechen", true], ["Nein", false], ["Ja", false]]) {
        await t.test(`Neu, ${knopf}`, () => mitSeite(async (s) => {
            await s.tippen("cload 7\nend\n");
            await s.klick("#BB_neu");
            assert.deepEqual(await s.box(), { titel: "Zifferkiste", text: Geaendert,
                knoepfe: ["Ja", "Nein", "Abbrechen"], symbol: "frage" });
            // Ja saves first.
            const antwort = () => s.boxKnopf(knopf);
            if (knopf === "Ja") assert.equal((await s.herunterladen(antwort)).name, "programm.zkp");
            else await antwort();
            await s.warten(`!document.querySelector("#Box[open]")`);
            const zeilen = await s.editorzeilen();
            if (bleibt) assert.deepEqual(zeilen.slice(0, 2), ["cload 7", "end"]);
            else assert.deepEqual(zeilen.slice(1), ["// von :", "", "end", ""]);
        }));
    }
});

// The dialog opens from the answer's click: WebKit opens it only while that click is handled.
test("Laden nach der Frage: nach Nein und nach Ja öffnet sich der Dateidialog", async (t) => {
    await t.test("ohne Frage (zum Vergleich)", () => mitSeite(async (s) => {
        assert.equal(await s.dialogOeffnet(() => s.klick("#BB_Laden")), true);
    }));
    for (const knopf of ["Nein", "Ja"]) {
        await t.test(knopf, () => mitSeite(async (s) => {
            await s.tippen("cload 7\nend\n");
            await s.klick("#BB_Laden");
            assert.equal((await s.box()).text, Geaendert);
            let offen;
            const antworten = async () => { offen = await s.dialogOeffnet(() => s.boxKnopf(knopf)); };
            if (knopf === "Ja") await s.herunterladen(antworten);
            else await antworten();
            assert.equal(offen, true, "the file dialog opened");
        }));
    }
});

test("Speichern: das RTF des Kerns als programm.zkp", () => mitSeite(async (s) => {
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-webkit-"));
    const text = "// Grüße\ncload 5\nstore 1\nend\n";
    await s.tippen(text);
    const datei = await s.herunterladen(() => s.klick("#BB_speichern"));
    assert.equal(datei.name, "programm.zkp");
    const quelle = path.join(ordner, "quelle.txt");
    writeFileSync(quelle, text);
    assert.equal(datei.bytes.toString("latin1"), zkrun("--rtf", quelle));
}));

test("Die Hilfe: im Bild, ihr Text vom Anfang an, der Fokus auf OK", async (t) => {
    const erwartet = JSON.parse(zkrun("--zeilen", path.join(Quellen, "data/befehlserklaerung.txt"))).map((z) => z + "\n").join("");
    for (const [name, groesse] of [["1024×768", { breite: 1024, hoehe: 768 }], ["800×500", { breite: 800, hoehe: 500 }]]) {
        await t.test(name, () => mitSeite(async (s) => {
            await s.warten(`document.getElementById("RE_Hilfe").value !== ""`);
            assert.equal(await s.skript(() => document.getElementById("RE_Hilfe").value), erwartet);
            await s.klick("#RE_Editor");
            await s.klick("#SB_help");
            await s.warten(`document.querySelector("#F_Hilfe[open]")`);
            const h = await s.asynchron(() => new Promise((f) => requestAnimationFrame(() => requestAnimationFrame(() => {
                const r = document.getElementById("F_Hilfe").getBoundingClientRect();
                f({
                    imBild: r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth,
                    oben: document.getElementById("RE_Hilfe").scrollTop, fokus: document.activeElement.id,
                });
            }))));
            assert.deepEqual(h, { imBild: true, oben: 0, fokus: "BitBtn1" });
            await s.klick("#BitBtn1");
            assert.equal(await s.skript(() => document.querySelector("#F_Hilfe[open]")), null);
        }, groesse));
    }
});

test("Aufgabe prüfen: summe_eingabe.json besteht, in einem Worker geprüft", () => mitSeite(async (s) => {
    const aufgabe = JSON.parse(readFileSync(path.join(Quellen, "data/Aufgaben/summe_eingabe.json"), "utf8"));
    await s.dateiLaden(Beispiel("summe_eingabe.zkp"));
    await Geladen(s);
    // The workers the page makes, counted.
    await s.skript(() => {
        const Echt = window.Worker;
        window.zkWorker = 0;
        window.Worker = class extends Echt {
            constructor(...a) {
                super(...a);
                window.zkWorker++;
            }
        };
    });
    const zeile = await s.d.findElement(By.css("#RE_Editor > .cm-line"));
    await s.d.actions().contextClick(zeile).perform();
    await s.warten(`document.querySelector(".zk-kontextmenue #Aufgabe_pruefen")`);
    const wahl = await s.dateiGeben(() => s.klick(".zk-kontextmenue #Aufgabe_pruefen"),
        path.join(Quellen, "data/Aufgaben/summe_eingabe.json"));
    assert.equal(wahl.mehrfach, false);
    await s.warten(`document.querySelector("#F_Aufgabe[open][data-geprueft]")`);
    const fenster = await s.skript(() => {
        const f = document.getElementById("F_Aufgabe");
        return {
            faelle: [...f.querySelectorAll("#SG_Faelle tbody tr")].map((r) => [...r.cells].map((c) => c.textContent)),
            ergebnis: f.querySelector("#L_Ergebnis").textContent,
        };
    });
    const n = aufgabe.faelle.length;
    assert.deepEqual(fenster, { faelle: aufgabe.faelle.map((f) => [f.name, "bestanden"]), ergebnis: `${n} von ${n} Fällen bestanden` });
    assert.equal(await s.skript(() => window.zkWorker), 1);
}));

test("zifferkiste.html von der Platte: summe.zkp läuft wie mit zkrun", async () => {
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-stick-"));
    const datei = path.join(ordner, "zifferkiste.html");
    copyFileSync(path.join(Gebaut, "zifferkiste.html"), datei);
    await mitSeite(async (s) => {
        assert.equal(await s.titel(), Caption("nicht bereit"));
        const bericht = JSON.parse(zkrun("--json", "--protokoll", Beispiel("summe.zkp")));
        await s.dateiLaden(Beispiel("summe.zkp"));
        await Geladen(s);
        await s.klick("#SB_Uebergabe");
        await s.klick("#SB_Run");
        await s.warten(`document.querySelector("title").textContent.includes("fertig")`);
        assert.equal((await s.anzeige()).akku, bericht.akku_text);
        await ProtokollWieZkrun(s, bericht);
    }, { adresse: pathToFileURL(datei).href });
});
