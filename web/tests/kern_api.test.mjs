// SPDX-License-Identifier: GPL-3.0-or-later
// The C API of the web module in node: every entry point, with bad input, and runs in batches
// that end as the runner's full runs do (its golden reports).
//   ZK_KERN=build-web/web/zifferkiste_kern.js ZK_QUELLEN=. node --test web/tests/kern_api.test.mjs

import { test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { Kiste, Laufende } from "../kern/kiste.mjs";

const quellen = process.env.ZK_QUELLEN ?? path.resolve(fileURLToPath(import.meta.url), "../../..");
const kernDatei = process.env.ZK_KERN ?? path.join(quellen, "build-web/web/zifferkiste_kern.js");
const modul = await createRequire(import.meta.url)(kernDatei)();

const datei = (name) => readFileSync(path.join(quellen, name));
const text = (s) => new TextEncoder().encode(s);
const neu = (zeilen) => {
    const k = new Kiste(modul);
    if (zeilen !== undefined) k.zeilenSetzen(zeilen);
    return k;
};
// A full run in batches of at most `schritte` steps, to its end.
const bisZumEnde = (k, schritte = -1, ms = 0.25) => {
    for (let i = 0; i < 1e6; ++i) {
        const stand = k.weiter(schritte, ms);
        if (stand !== Laufende.Laeuft) return stand;
    }
    throw new Error("der Lauf endet nicht");
};

test("Laden: RTF, Text, leer, zu groß, NUL-Bytes", async (t) => {
    const faelle = [
        ["RTF", datei("data/Programme/summe.zkp"), true],
        ["Text mit CRLF", text("cload 5\r\nend\n"), true, ["cload 5", "end"]],
        ["Windows-1252", new Uint8Array([0x2f, 0x2f, 0x20, 0x47, 0x72, 0xf6, 0xdf, 0x65]), true, ["// Größe"]],
        ["leer", new Uint8Array(0), true, []],
        ["NUL-Bytes", text("load 1\n\0end\n"), false],
        ["nur NUL", new Uint8Array(16), false],
        ["kaputtes RTF", text("{\\rtf1 {"), null],
    ];
    for (const [name, bytes, geladen, zeilen] of faelle) {
        await t.test(name, () => {
            const k = neu("alt");
            const ok = k.laden(bytes);
            if (geladen !== null) assert.equal(ok, geladen);
            if (ok) {
                assert.equal(k.ladefehler(), "");
                if (zeilen) assert.deepEqual(k.zeilen(), zeilen);
                assert.equal(k.status(), "nicht bereit");
            } else {
                assert.equal(k.ladefehler(), "Das Laden des Streams ist mißlungen");
                assert.deepEqual(k.zeilen(), ["alt"], "the editor keeps its lines");
            }
            k.freigeben();
        });
    }
    // The limit the page checks a file's size against is the one the loader holds to.
    await t.test("die Grenze, und ein Byte mehr", () => {
        const k = neu("alt");
        const grenze = k.groessteProgrammdatei();
        assert.equal(k.laden(new Uint8Array(grenze + 1).fill(0x20)), false);
        assert.equal(k.ladefehler(), "Das Laden des Streams ist mißlungen");
        assert.deepEqual(k.zeilen(), ["alt"]);
        assert.equal(k.laden(new Uint8Array(grenze).fill(0x20)), true);
        k.freigeben();
    });
});

test("Laden abgebrochen: die Maschine zurückgesetzt, der Titel nicht bereit, die Zeilen bleiben", async (t) => {
    const zeilen = "cload 3\nstore 1\ncadd 1\ngoto 2";
    const faelle = [
        ["übergeben", () => {}],
        ["nach Schritten", (k) => { k.schritt(); k.schritt(); }],
        ["im Lauf", (k) => { k.starten(); k.weiter(100, 0); }],
    ];
    for (const [name, vorher] of faelle) {
        await t.test(name, () => {
            const k = neu(zeilen);
            assert.equal(k.uebergeben(), true);
            vorher(k);
            k.ladenAbgebrochen();
            assert.equal(k.status(), "nicht bereit");
            assert.equal(k.maschine().zustand, neu().maschine().zustand);
            assert.equal(k.befehlText(), "");
            assert.deepEqual(k.zeilen(), zeilen.split("\n"));
            assert.equal(k.weiter(), Laufende.Still, "a run ends without a word");
            assert.equal(k.status(), "nicht bereit");
            k.freigeben();
        });
    }
});

test("Zeilen, RTF hin und zurück, Syntaxhinweise", () => {
    const k = neu("cload 5\n// Größe\r\n\nend\n");
    assert.deepEqual(k.zeilen(), ["cload 5", "// Größe\r", "", "end"]);
    k.zeilenSetzen("a\0b");
    assert.deepEqual(k.zeilen(), ["a\0b"], "a NUL byte stays in its line");
    k.zeilenSetzen("");
    assert.deepEqual(k.zeilen(), []);

    k.zeilenSetzen("// Größe ½ €\ncload 5\nend");
    const rtf = k.rtf();
    assert.equal(new TextDecoder().decode(rtf.slice(0, 5)), "{\\rtf");
    const l = neu();
    assert.equal(l.laden(rtf), true);
    assert.deepEqual(l.zeilen(), ["// Größe ½ €", "cload 5", "end"]);

    assert.equal(k.syntaxhinweis("cload 5", 1), "");
    assert.notEqual(k.syntaxhinweis("cload x", 1), "");
    assert.notEqual(k.syntaxhinweis("gibtsnicht 3", 2), "");
    assert.notEqual(k.syntaxhinweis("end", 1000), "", "past the last slot of program memory");
    k.freigeben();
    l.freigeben();
});

test("Übergeben: Fehler, Umwandlungsfehler, 1000 Zeilen", () => {
    const k = neu("cload 5\nfoo 3\nend");
    assert.equal(k.uebergeben(), false);
    assert.deepEqual(k.meldungen(), ["Syntaxfehler in Zeile 2"]);
    assert.deepEqual(k.meldungen(), [], "messages are handed out once");
    assert.equal(k.status(), "nicht bereit");

    k.zeilenSetzen(Array.from({ length: 1000 }, () => "cadd 1").join("\n"));
    assert.equal(k.zeilen().length, 1000);
    assert.equal(k.uebergeben(), false);
    assert.deepEqual(k.meldungen(), ["Das Programm hat mehr als 999 Zeilen."]);
    assert.equal(k.maschine().zustand, "nicht_uebergeben");
    assert.equal(k.starten(), Laufende.NichtUebergeben);

    k.zeilenSetzen(Array.from({ length: 999 }, () => "cadd 1").join("\n"));
    assert.equal(k.uebergeben(), true);
    assert.equal(k.status(), "bereit");
    assert.equal(k.befehlText(), "bereit");
    k.freigeben();
});

test("Boxen: der Umwandlungsfehler in der Fehlerbox, die übrigen Meldungen in der Meldungsbox", () => {
    const k = neu("cload 5x\nend");
    assert.equal(k.uebergeben(), false);
    assert.equal(k.starten(), Laufende.NichtUebergeben);
    assert.deepEqual(k.boxen(), [
        { art: "fehler", text: "'5x' ist kein gültiger Integerwert" },
        { art: "meldung", text: "Programm wurde noch nicht übergeben !" },
    ]);
    assert.deepEqual(k.boxen(), [], "each box once");
    // One queue for both calls.
    k.uebergeben();
    assert.deepEqual(k.meldungen(), ["'5x' ist kein gültiger Integerwert"]);
    assert.deepEqual(k.boxen(), []);
    k.zeilenSetzen("cload 5\nfoo 3\nend");
    k.uebergeben();
    k.zeilenSetzen("cload 7x");
    k.uebergeben();
    assert.deepEqual(k.boxen(), [
        { art: "meldung", text: "Syntaxfehler in Zeile 2" },
        { art: "fehler", text: "'7x' ist kein gültiger Integerwert" },
    ]);
    k.freigeben();
});

test("Schritt, Anzeigen, Marken, Schritt zurück", () => {
    const k = neu("cload 4\ncadd 1\nstore 3\nend");
    assert.equal(k.schritt(), false);
    assert.deepEqual(k.meldungen(), ["Programm wurde noch nicht übergeben !"]);
    assert.equal(k.uebergeben(), true);
    assert.equal(k.schritt(), true);
    assert.equal(k.schritt(), true);
    assert.equal(k.status(), "arbeitet");
    assert.equal(k.akkuText(), "4");
    assert.match(k.befehlText(), /cadd/);
    assert.deepEqual(k.laufzeile(), { zeile: 2, marke: "naechste", ausgefuehrt: 1, hinweis: "" });
    assert.equal(k.maschine().schritte, 2);

    assert.equal(k.schrittZurueck(), true);
    assert.equal(k.maschine().schritte, 1);
    assert.equal(k.schrittZurueck(), true);
    assert.equal(k.status(), "bereit");
    assert.equal(k.befehlText(), "bereit");
    assert.equal(k.schrittZurueck(), false, "nothing left to undo");

    for (let i = 0; i < 4; ++i) k.schritt();
    assert.equal(k.status(), "fertig");
    assert.deepEqual(k.maschine().zellen, { 3: 5 });
    // A finished program takes no step: the window's message, and it stays finished.
    assert.equal(k.schritt(), false);
    assert.deepEqual(k.meldungen(), ["Programm wurde noch nicht übergeben !"]);
    assert.equal(k.status(), "fertig");
    k.zuruecksetzen();
    assert.equal(k.maschine().zustand, "nicht_uebergeben");
    k.freigeben();
});

// The module's batched runs end as zkrun's full runs: its golden reports.
test("Läufe in Stapeln enden wie die des Läufers", async (t) => {
    const faelle = [
        ["summe", {}],
        ["istore_fehler", {}],
        ["goto_minus1", {}],
        ["endlos", { grenze: 2500 }],
        ["stillstand_schleife", { stillstand: true }],
        ["kommentar_nach_store", { grenze: 1503 }],
    ];
    for (const [name, { grenze = -1, stillstand = false }] of faelle) {
        const erwartet = JSON.parse(datei(`tests/runner/erwartet/${name}.json`));
        for (const schritte of [1, 13, -1]) {
            await t.test(`${name} je ${schritte}`, () => {
                const k = neu();
                assert.equal(k.laden(datei(`tests/runner/programme/${name}.txt`)), true);
                k.stillstandSetzen(stillstand);
                assert.equal(k.uebergeben(), true);
                assert.equal(k.starten(grenze), Laufende.Laeuft);
                assert.equal(k.aktiv(), true);
                const ende = bisZumEnde(k, schritte);
                assert.equal(k.aktiv(), false);
                const m = k.maschine();
                assert.equal(m.laufschritte, erwartet.schritte);
                assert.equal(m.akku, erwartet.akku);
                assert.equal(m.bz, erwartet.bz);
                assert.deepEqual(m.zellen, erwartet.zellen);
                assert.equal(k.akkuText(), erwartet.akku_text);
                // Until a run-time error's box is handed out, the views are those of the failed
                // step and the caption the run's, as while the window's box is open.
                const box = ende === Laufende.Laufzeitfehler && erwartet.meldungen.length > 0;
                if (box || ende !== Laufende.Laufzeitfehler) assert.equal(k.befehlText(), erwartet.befehl);
                if (box) assert.equal(k.status(), "arbeitet");
                const status = {
                    [Laufende.Fertig]: "fertig",
                    [Laufende.Laufzeitfehler]: "abgebrochen",
                    [Laufende.Schrittgrenze]: "schrittgrenze",
                    [Laufende.Stillstand]: "stillstand",
                }[ende];
                assert.equal(status, erwartet.status);
                if (erwartet.status === "stillstand") assert.equal(k.stillstand(), erwartet.meldungen[0]);
                else assert.deepEqual(k.meldungen(), erwartet.meldungen);
                // Then the end: the window writes "Abbruch" over a stopped program's instruction.
                if (ende === Laufende.Laufzeitfehler) {
                    assert.equal(k.befehlText(), "Abbruch");
                    assert.equal(k.status(), "abgebrochen");
                }
                if (erwartet.protokoll) {
                    const p = k.protokoll(0, k.protokollzeilen());
                    const werte = p.reihen.filter((r) => r.werte).map((r) => r.werte);
                    assert.deepEqual(werte, erwartet.protokoll);
                }
                k.freigeben();
            });
        }
    }
});

// A single step's run-time error: its box comes over the step's views, the caption follows once
// it is handed out, or with the next command when nobody reads it.
test("Laufzeitfehler im Einzelschritt: erst die Box, dann der Titel", () => {
    const k = neu("cload 0\nistore 1\nend");
    k.uebergeben();
    k.schritt();
    k.schritt();
    assert.equal(k.status(), "arbeitet");
    assert.match(k.befehlText(), /istore/);
    assert.equal(k.boxen().length, 1);
    assert.equal(k.status(), "abgebrochen");
    k.schritt();
    k.schritt();
    k.zuruecksetzen();
    assert.equal(k.status(), "abgebrochen", "the held end shown before the command");
    k.freigeben();
});

test("Abbrechen, Haltepunkte, bis hierher, Zurücksetzen im Lauf", () => {
    const endlos = "cload 0\nstore 1\ncadd 1\ngoto 2";
    const k = neu(endlos);
    k.uebergeben();
    assert.equal(k.starten(), Laufende.Laeuft);
    assert.equal(k.starten(), Laufende.SchonAktiv);
    assert.equal(k.weiter(100, 0), Laufende.Laeuft);
    assert.equal(k.schrittZurueck(), false, "not during a full run");
    k.abbrechen();
    assert.equal(k.weiter(), Laufende.Abgebrochen);
    assert.equal(k.maschine().laufschritte, 100);
    assert.equal(k.befehlText(), "Abbruch");
    assert.equal(k.status(), "abgebrochen");
    assert.equal(k.weiter(), Laufende.Still, "no run is active");
    k.abbrechen(); // kept for no later run

    k.haltepunkte([3, 0, 5000, -1]);
    assert.equal(k.starten(), Laufende.Laeuft);
    assert.equal(bisZumEnde(k, 1), Laufende.Haltepunkt);
    assert.equal(k.maschine().bz, 3);
    assert.equal(k.laufzeile().hinweis, "Angehalten am Haltepunkt");
    assert.equal(k.status(), "arbeitet");
    k.haltepunkte([]);

    assert.equal(k.starten(-1, 4), Laufende.Laeuft);
    assert.equal(bisZumEnde(k), Laufende.Haltepunkt);
    assert.equal(k.maschine().bz, 4);
    assert.equal(k.laufzeile().hinweis, "Angehalten: bis hierher ausgeführt");
    // The target line holds for that run only.
    assert.equal(k.starten(5000), Laufende.Laeuft);
    assert.equal(bisZumEnde(k), Laufende.Schrittgrenze);

    assert.equal(k.starten(), Laufende.Laeuft);
    k.weiter(10, 0);
    k.zeilenSetzen(endlos); // an edit resets the machine
    assert.equal(k.weiter(), Laufende.Still);
    assert.equal(k.befehlText(), "---------");
    assert.equal(k.status(), "nicht bereit");
    k.freigeben();
});

test("Stillstand", () => {
    const k = neu("cload 1\nstore 1\ncload 3\ncsub 1\ngoto 3");
    k.uebergeben();
    assert.equal(k.starten(10000), Laufende.Laeuft);
    assert.equal(bisZumEnde(k), Laufende.Schrittgrenze, "off unless set");
    assert.equal(k.stillstand(), "Endlosschleife über die Zeilen 3–5 ohne Speicherbefehl");
    k.stillstandSetzen(true);
    k.uebergeben();
    assert.equal(k.stillstand(), "", "a transfer forgets the verdict");
    assert.equal(k.starten(), Laufende.Laeuft);
    assert.equal(bisZumEnde(k), Laufende.Stillstand);
    assert.equal(k.laufzeile().marke, "stillstand");
    k.freigeben();
});

test("Protokoll: Zeilen nach Bereich, CSV", () => {
    const k = neu();
    k.laden(datei("tests/runner/programme/summe.txt"));
    k.uebergeben();
    k.starten();
    bisZumEnde(k);
    const n = k.protokollzeilen();
    assert.equal(n, 11);
    const alle = k.protokoll(0, n);
    assert.equal(alle.kopf, true);
    assert.equal(alle.reihen.length, n);
    assert.equal(alle.reihen[0].werte, undefined, "the header has no values");
    assert.deepEqual(alle.reihen[2], { zeile: 2, werte: { 1: 4, 2: 0 }, spalte: 1, programmzeile: 5, schritt: 5 });
    assert.deepEqual(k.protokoll(2, 4).reihen, alle.reihen.slice(2, 4));
    assert.deepEqual(k.protokoll(-5, 1).reihen, alle.reihen.slice(0, 1));
    assert.deepEqual(k.protokoll(n, n + 100).reihen, []);
    assert.deepEqual(k.protokoll(7, 3).reihen, []);

    const csv = new TextDecoder().decode(k.csv());
    assert.equal(csv, datei("tests/runner/erwartet/summe.csv").toString());
    const deutsch = k.csv(";", true);
    assert.deepEqual([...deutsch.slice(0, 3)], [0xef, 0xbb, 0xbf]);
    assert.match(new TextDecoder("utf-8", { ignoreBOM: true }).decode(deutsch), /^\uFEFFSchritt;Zeile;C\[1\];C\[2\]\n/);
    k.freigeben();
});

test("Eingaben: gute, schlechte, leere; nach jeder Übergabe gesetzt, wie zkrun --zelle", async (t) => {
    const faelle = [
        // name, before, entry, error (a part of it, or ""), inputs after, the mark's list after
        ["gut", "", "1=6 2=7", "", "1=6 2=7", "C[1]=6, C[2]=7"],
        ["ersetzt, Trenner", "1=6 2=7", " 3=-1 \t\n +4=+2 ", "", "3=-1 4=2", "C[3]=-1, C[4]=2"],
        ["Zelle zu groß: die alten bleiben", "1=6", "2=7 1000=1", "„1000=1“", "1=6", "C[1]=6"],
        ["Zelle 0", "1=6", "0=1", "„0=1“", "1=6", "C[1]=6"],
        ["kein Paar", "1=6", "2=x", "„2=x“", "1=6", "C[1]=6"],
        ["Wert zu groß", "", "1=2147483648", "„1=2147483648“", "", ""],
        ["leer löscht", "1=6", "", "", "", ""],
        ["nur Leerraum löscht", "1=6", "  \n", "", "", ""],
    ];
    for (const [name, vorher, eingabe, fehler, text, liste] of faelle) {
        await t.test(name, () => {
            const k = neu();
            assert.equal(k.eingabenSetzen(vorher), "");
            const meldung = k.eingabenSetzen(eingabe);
            if (fehler) {
                assert.ok(meldung.includes(fehler), meldung);
                assert.match(meldung, /^Ungültige Eingabe: .*\(erwartet Zelle=Wert, Zelle 1 bis 999, z\. B\. 1=6\)$/);
            } else {
                assert.equal(meldung, "");
            }
            assert.deepEqual(k.eingaben(), { text, liste });
            k.freigeben();
        });
    }

    await t.test("nach jeder Übergabe, auch nach einem Lauf, der die Zellen ändert", () => {
        // Adds cells 1 and 2 into cell 3 and doubles cell 1.
        const k = neu("load 1\nadd 2\nstore 3\nload 1\nadd 1\nstore 1\nload 3\nend\n");
        assert.equal(k.eingabenSetzen("1=6 2=7 5=1"), "");
        for (let lauf = 0; lauf < 2; ++lauf) {
            assert.equal(k.uebergeben(), true);
            assert.deepEqual(k.maschine().zellen, { 1: 6, 2: 7, 5: 1 });
            assert.equal(k.starten(), Laufende.Laeuft);
            assert.equal(bisZumEnde(k), Laufende.Fertig);
            assert.equal(k.akkuText(), "13");
            assert.deepEqual(k.maschine().zellen, { 1: 12, 2: 7, 3: 13, 5: 1 });
        }
        // The trace is the runner's with the same presets.
        assert.match(new TextDecoder().decode(k.csv()), /\n3,3,6,7,13,,1\n6,6,12,7,13,,1\n$/);
        // Back at the transfer the inputs are in the cells again.
        while (k.schrittZurueck());
        assert.deepEqual(k.maschine().zellen, { 1: 6, 2: 7, 5: 1 });
        // Cleared, the next transfer leaves the cells empty.
        assert.equal(k.eingabenSetzen(""), "");
        k.uebergeben();
        assert.deepEqual(k.maschine().zellen, {});
        // A refused transfer sets nothing.
        k.eingabenSetzen("1=6");
        k.zeilenSetzen("unsinn\nend");
        assert.equal(k.uebergeben(), false);
        assert.deepEqual(k.maschine().zellen, {});
        k.freigeben();
    });
});

test("Aufgaben", () => {
    const k = neu();
    k.laden(datei("data/Programme/summe_eingabe.zkp"));
    const aufgabe = datei("data/Aufgaben/summe_eingabe.json").toString();
    const p = k.aufgabePruefen(aufgabe);
    assert.equal(p.fehler, "");
    assert.equal(p.faelle.length, 4);
    assert.equal(p.bestanden, 4);
    assert.ok(p.faelle.every((f) => f.bestanden && f.status === "fertig" && f.grund === ""));

    k.zeilenSetzen("cload 1\nend");
    const falsch = k.aufgabePruefen(aufgabe);
    assert.equal(falsch.bestanden, 0);
    assert.match(falsch.faelle[0].grund, /^Akku 10 erwartet, 1 erhalten/);
    // What "Fall übernehmen" needs of each case: its inputs and its step limit.
    assert.deepEqual(falsch.faelle.map((f) => [f.eingaben, f.liste, f.max_schritte]), [
        ["1=4", "C[1]=4", 20000],
        ["1=0", "C[1]=0", 20000],
        ["1=10 2=999 3=7", "C[1]=10, C[2]=999, C[3]=7", 20000],
        ["1=100", "C[1]=100", 2000],
    ]);
    k.zeilenSetzen("foo");
    // A refused program checks no case, but every case is still named.
    const abgelehnt = k.aufgabePruefen(aufgabe);
    assert.match(abgelehnt.fehler, /^nicht übergeben/);
    assert.deepEqual(abgelehnt.faelle.map((f) => [f.name, "bestanden" in f]),
        p.faelle.map((f) => [f.name, false]));

    assert.match(k.aufgabePruefen("", "kaputt.json").aufgabenfehler,
        /^Aufgabe kaputt\.json ist kein gültiges JSON \(bei Zeichen 1\)$/);
    assert.match(k.aufgabePruefen("").aufgabenfehler, /ist kein gültiges JSON \(bei Zeichen 1\)$/);
    assert.match(k.aufgabePruefen('{"titel": "x"}').aufgabenfehler, /„faelle“ fehlt$/);
    assert.match(k.aufgabePruefen('{"titel": "x\0"}').aufgabenfehler, /JSON/);
    assert.equal(k.aufgabeLesen(new Uint8Array(k.groessteAufgabendatei() + 1), "gross.json").aufgabenfehler,
        "Aufgabe gross.json ist größer als 64 MiB");
    k.freigeben();
});

test("Aufgaben, ein Fall nach dem anderen, geben dieselben Urteile wie die ganze Prüfung", () => {
    const k = neu();
    const urteil = (f) => ("bestanden" in f ? { bestanden: f.bestanden, status: f.status, schritte: f.schritte, grund: f.grund } : {});
    const faelle = [
        // [task, program: its file or its text]
        ["summe_eingabe.json", "summe_eingabe.zkp"],
        ["groessere_zahl.json", "groessere_zahl.zkp"],
        ["summe_eingabe.json", "cload 1\nend"],
        // A loop that stands still, and one that runs into each case's step limit.
        ["summe_eingabe.json", "load 1\ngoto 1"],
        ["summe_eingabe.json", "cadd 1\ngoto 1"],
        ["maximum.json", "foo 3"],
    ];
    const arten = new Set();
    for (const [aufgabenname, programm] of faelle) {
        if (programm.endsWith(".zkp")) k.laden(datei(`data/Programme/${programm}`));
        else k.zeilenSetzen(programm);
        const aufgabe = datei(`data/Aufgaben/${aufgabenname}`);
        const ganz = k.aufgabePruefen(aufgabe, aufgabenname);
        const gelesen = k.aufgabeLesen(aufgabe, aufgabenname);
        // The task as the whole check gives it, with no case checked.
        assert.deepEqual(gelesen, { ...ganz, bestanden: 0, fehler: "",
            faelle: ganz.faelle.map(({ name, eingaben, liste, max_schritte }) => ({ name, eingaben, liste, max_schritte })) },
        `${aufgabenname}, ${programm}`);
        const einzeln = ganz.faelle.map((_, i) => k.aufgabeFall(aufgabe, aufgabenname, i));
        for (const f of einzeln) arten.add(f.fehler ? "abgelehnt" : f.bestanden ? "bestanden" : f.status === "fertig" ? "falsch" : f.status);
        if (ganz.fehler) assert.deepEqual(einzeln, ganz.faelle.map(() => ({ fehler: ganz.fehler })), programm);
        else assert.deepEqual(einzeln, ganz.faelle.map(urteil), `${aufgabenname}, ${programm}`);
    }
    // The table holds every kind of ending a case can have.
    assert.deepEqual([...arten].sort(), ["abgelehnt", "bestanden", "falsch", "schrittgrenze", "stillstand"]);
    const aufgabe = datei("data/Aufgaben/summe.json");
    for (const fall of [-1, 99]) assert.deepEqual(k.aufgabeFall(aufgabe, "", fall), {}, String(fall));
    for (const f of [(a) => k.aufgabeLesen(a, "kaputt.json"), (a) => k.aufgabeFall(a, "kaputt.json", 0)])
        assert.deepEqual(f("{"), k.aufgabePruefen("{", "kaputt.json"));
    k.freigeben();
});

test("Eine gelesene Aufgabe: jeder Fall aus der behaltenen gibt das Urteil der ganzen Prüfung, am Stück und in Scheiben", () => {
    const k = neu();
    const urteil = (f) => ("bestanden" in f ? { bestanden: f.bestanden, status: f.status, schritte: f.schritte, grund: f.grund } : {});
    // A case in slices of one batch each (ms 0), to its verdict: the verdict and how many
    // slices said it goes on.
    const inScheiben = (i) => {
        for (let weiter = 0; weiter < 1e6; ++weiter) {
            const u = k.aufgabeFallPruefen(i, 0);
            if (!u.laeuft) return { u, weiter };
        }
        throw new Error("der Fall endet nicht");
    };
    const faelle = [
        // [task, program: its file or its text]
        ["summe_eingabe.json", "summe_eingabe.zkp"],
        ["groessere_zahl.json", "groessere_zahl.zkp"],
        ["summe_eingabe.json", "cload 1\nend"],
        ["summe_eingabe.json", "load 1\ngoto 1"],
        // Each case runs into its step limit (20000, 2000) over more than one batch.
        ["summe_eingabe.json", "cadd 1\ngoto 1"],
        ["maximum.json", "foo 3"],
    ];
    let geteilt = 0;
    for (const [aufgabenname, programm] of faelle) {
        const name = `${aufgabenname}, ${programm}`;
        const setzen = () => (programm.endsWith(".zkp") ? k.laden(datei(`data/Programme/${programm}`)) : k.zeilenSetzen(programm));
        setzen();
        const aufgabe = datei(`data/Aufgaben/${aufgabenname}`);
        const ganz = k.aufgabePruefen(aufgabe, aufgabenname);
        const erwartet = ganz.fehler ? ganz.faelle.map(() => ({ fehler: ganz.fehler })) : ganz.faelle.map(urteil);
        k.aufgabeLesen(aufgabe, aufgabenname);
        // The kept task holds the lines it was read with: an edit after it changes nothing.
        k.zeilenSetzen("end");
        assert.deepEqual(ganz.faelle.map((_, i) => k.aufgabeFallPruefen(i)), erwartet, name);
        // Kept again without the task's text, with the program's lines as they are then: the
        // number of its cases, and the same verdicts.
        setzen();
        assert.equal(k.aufgabeBehalten(aufgabe, aufgabenname), ganz.faelle.length, name);
        const scheiben = ganz.faelle.map((_, i) => inScheiben(i));
        assert.deepEqual(scheiben.map((s) => s.u), erwartet, name);
        geteilt += scheiben.filter((s) => s.weiter > 0).length;
        // The same case again starts afresh.
        assert.deepEqual(k.aufgabeFallPruefen(0), erwartet[0], name);
    }
    assert.ok(geteilt > 0, "some case went on over more than one slice");

    // A case begun and left for another starts afresh when asked again; a new task drops it.
    k.zeilenSetzen("load 1\njzero 4\ngoto 1\nend");
    const lang = JSON.stringify({ titel: "Lang", stillstand: false, faelle: [
        { name: "endlos", zellen: { 1: 1 }, max_schritte: 100000, erwartet: { status: "fertig" } },
        { name: "schnell", zellen: { 1: 0 }, erwartet: { status: "fertig" } },
    ] });
    k.aufgabeLesen(lang);
    const grenze = k.aufgabeFallPruefen(0);
    assert.equal(grenze.status, "schrittgrenze");
    assert.equal(grenze.schritte, 100000);
    assert.deepEqual(k.aufgabeFallPruefen(0, 0), { laeuft: true });
    assert.equal(k.aufgabeFallPruefen(1, 0).bestanden, true);
    assert.deepEqual(inScheiben(0).u, grenze);
    assert.deepEqual(k.aufgabeFallPruefen(0, 0), { laeuft: true });
    k.zeilenSetzen("cload 7\nend");
    k.aufgabeLesen(datei("data/Aufgaben/summe_eingabe.json"));
    assert.match(k.aufgabeFallPruefen(0, 0).grund, /^Akku 10 erwartet, 7 erhalten/);

    // No such case, no task read, a task that cannot be read: nothing is checked.
    for (const fall of [-1, 4, 2 ** 31 - 1]) assert.deepEqual(k.aufgabeFallPruefen(fall), {}, String(fall));
    const leer = neu("end");
    assert.deepEqual(leer.aufgabeFallPruefen(0), {});
    leer.freigeben();
    assert.ok(k.aufgabeLesen("{", "kaputt.json").aufgabenfehler);
    assert.deepEqual(k.aufgabeFallPruefen(0), {});
    assert.equal(k.aufgabeBehalten(datei("data/Aufgaben/summe.json")), 4);
    assert.equal(k.aufgabeBehalten('{"titel": "x"}'), -1);
    assert.deepEqual(k.aufgabeFallPruefen(0), {});
    assert.equal(modul._zk_aufgabe_behalten(0, 0, 0, 0, 0), -1);
    assert.equal(modul.HEAPU8[modul._zk_aufgabe_fall_pruefen(0, 0, -1)], 0);
    k.freigeben();
});

test("Ohne Maschine antwortet jeder Aufruf neutral", () => {
    const m = modul;
    assert.equal(m._zk_laden(0, 0, 0), 0);
    assert.equal(m._zk_uebergeben(0), 0);
    assert.equal(m._zk_schritt(0), 0);
    assert.equal(m._zk_schritt_zurueck(0), 0);
    assert.equal(m._zk_starten(0, -1, 0), Laufende.Still);
    assert.equal(m._zk_weiter(0, -1, 1), Laufende.Still);
    assert.equal(m._zk_aktiv(0), 0);
    assert.equal(m._zk_protokollzeilen(0), 0);
    assert.equal(m._zk_laenge(0), 0);
    // The text functions give an empty text.
    assert.equal(m.HEAPU8[m._zk_eingaben_setzen(0, 0, 0)], 0);
    for (const f of ["_zk_eingaben", "_zk_status", "_zk_akku_text", "_zk_zeilen", "_zk_meldungen", "_zk_boxen", "_zk_rtf"]) {
        const zeiger = m[f](0);
        assert.notEqual(zeiger, 0, f);
        assert.equal(m.HEAPU8[zeiger], 0, f);
    }
    m._zk_zuruecksetzen(0);
    m._zk_laden_abgebrochen(0);
    m._zk_abbrechen(0);
    m._zk_haltepunkte(0, 0, 3);
    m._zk_zeilen_setzen(0, 0, 5);
    assert.equal(m.HEAPU8[m._zk_eingaben_setzen(0, 0, 5)], 0);
    m._zk_freigeben(0);

    // A null pointer with a length is no text: nothing is read from it.
    const k = neu("alt");
    assert.equal(m._zk_laden(k.k, 0, 1000), 1);
    assert.deepEqual(k.zeilen(), []);
    m._zk_haltepunkte(k.k, 0, 1000);
    assert.equal(m.HEAPU8[m._zk_eingaben_setzen(k.k, 0, 1000)], 0);
    k.freigeben();
});

test("Eingaben: gesetzt nach jeder Übergabe, falsche behalten die alten, leer löscht", () => {
    const k = neu("cload 1\nstore 1\nend");
    const zellen = () => k.maschine().zellen;
    const faelle = [
        // [entry, message expected, cells after a transfer]
        ["1=6 2=7", "", { 1: 6, 2: 7 }],
        ["0=5", /^Ungültige Eingabe: „0=5“/, { 1: 6, 2: 7 }],
        ["3=+4\t999=-2147483648", "", { 3: 4, 999: -2147483648 }],
        ["1=2147483648", /„1=2147483648“/, { 3: 4, 999: -2147483648 }],
        ["  ", "", {}],
    ];
    for (const [eingabe, meldung, erwartet] of faelle) {
        const antwort = k.eingabenSetzen(eingabe);
        if (meldung === "") assert.equal(antwort, "", eingabe);
        else assert.match(antwort, meldung, eingabe);
        assert.ok(k.uebergeben());
        assert.deepEqual(zellen(), erwartet, eingabe);
    }
    // Again after a run has overwritten a cell: each transfer sets them anew.
    k.eingabenSetzen("1=6");
    k.uebergeben();
    assert.equal(k.starten(), Laufende.Laeuft);
    assert.equal(bisZumEnde(k), Laufende.Fertig);
    assert.equal(zellen()["1"], 1);
    k.uebergeben();
    assert.equal(zellen()["1"], 6);
    // A refused transfer sets none.
    k.zeilenSetzen("foo");
    assert.equal(k.uebergeben(), false);
    assert.deepEqual(zellen(), {});
    k.freigeben();
});

// What a screen reader hears after each command: the window's words, handed out once, and
// nothing while a full run goes on.
test("zk_ansage: nach jedem Befehl, einmal", async (t) => {
    const p = "cload 5\nstore 1\nend";
    const fehler = "cload 0\nstore 1\ncload 5\nistore 1\nend";
    const endlos = "cload 1\nstore 1\ngoto 2";
    const faelle = [
        ["übergeben", p, (k) => k.uebergeben(), "Übergeben, bereit"],
        ["ein Schritt", p, (k) => { k.uebergeben(); k.ansage(); k.schritt(); }, "Zeile 1: cload 5, Akku 5"],
        ["letzter Schritt", p, (k) => { k.uebergeben(); k.schritt(); k.schritt(); k.schritt(); },
            "Zeile 3: end, fertig, Akku 5"],
        ["Leerraum zusammengezogen", "cload    7\nend", (k) => { k.uebergeben(); k.schritt(); },
            "Zeile 1: cload 7, Akku 7"],
        ["Akku leer", "cload 1\nload 9\nend", (k) => { k.uebergeben(); k.schritt(); k.schritt(); },
            "Zeile 2: load 9, Akku leer"],
        ["Schritt im Fehler", fehler, (k) => { k.uebergeben(); for (let i = 0; i < 4; ++i) k.schritt(); },
            "Abbruch in Zeile 4: istore 1"],
        ["vollständig", p, (k) => { k.uebergeben(); k.starten(); bisZumEnde(k); }, "Fertig nach 3 Schritten, Akku 5"],
        ["ein einziger Schritt", "end", (k) => { k.uebergeben(); k.starten(); bisZumEnde(k); },
            "Fertig nach 1 Schritt, Akku leer"],
        ["Laufzeitfehler", fehler, (k) => { k.uebergeben(); k.starten(); bisZumEnde(k); }, "Abbruch in Zeile 4: istore 1"],
        ["Haltepunkt", p, (k) => { k.haltepunkte([2]); k.uebergeben(); k.starten(); bisZumEnde(k); },
            "Angehalten am Haltepunkt, vor Zeile 2, Akku 5"],
        ["bis hierher", p, (k) => { k.uebergeben(); k.starten(-1, 3); bisZumEnde(k); },
            "Angehalten: bis hierher ausgeführt, vor Zeile 3, Akku 5"],
        ["abgebrochen", endlos, (k) => {
            k.uebergeben(); k.starten(); k.weiter(1000); k.abbrechen(); bisZumEnde(k);
        }, /^Abgebrochen, Maschine steht auf Zeile [23], Akku 1$/],
        ["Schritt zurück", p, (k) => { k.uebergeben(); k.schritt(); k.schritt(); k.schrittZurueck(); },
            "Schritt zurück, Maschine steht auf Zeile 2, Akku 5"],
        ["nicht übergeben: die Box sagt es", p, (k) => { k.schritt(); k.starten(); }, ""],
        ["übergeben abgelehnt", "lade 5", (k) => k.uebergeben(), ""],
        ["Schrittgrenze", endlos, (k) => { k.uebergeben(); k.starten(10); bisZumEnde(k); }, ""],
    ];
    for (const [name, programm, befehle, erwartet] of faelle) {
        await t.test(name, () => {
            const k = neu(programm);
            befehle(k);
            const ansage = k.ansage();
            if (erwartet instanceof RegExp) assert.match(ansage, erwartet);
            else assert.equal(ansage, erwartet);
            assert.equal(k.ansage(), "", "each announcement is handed out once");
            k.freigeben();
        });
    }
    await t.test("still während des Laufs", () => {
        const k = neu(endlos);
        k.uebergeben();
        k.ansage();
        k.starten();
        for (let i = 0; i < 5; ++i) {
            assert.equal(k.weiter(100), Laufende.Laeuft);
            assert.equal(k.ansage(), "");
        }
        k.freigeben();
    });
    await t.test("ohne Maschine", () => {
        assert.equal(new Kiste(modul).text(modul._zk_ansage(0)), "");
    });
});

test("zk_haltepunkt_ansage", () => {
    const k = neu("cload 1\nend");
    assert.equal(k.haltepunktAnsage(2, true), "Haltepunkt gesetzt, Zeile 2");
    assert.equal(k.haltepunktAnsage(12, false), "Haltepunkt entfernt, Zeile 12");
    k.freigeben();
});

// The editor's marks as text: the machine's line and its reason, the breakpoints within the
// program, and the lines that keep the program from being transferred.
test("zk_markenbeschreibung", async (t) => {
    const p = "cload 5\nstore 1\nend";
    const faelle = [
        ["nichts", p, () => {}, ""],
        ["übergeben", p, (k) => k.uebergeben(), "Maschine steht auf Zeile 1"],
        ["ein Haltepunkt", p, (k) => k.haltepunkte([2]), "Haltepunkt in Zeile 2"],
        ["Haltepunkte, einer hinter dem Programm", p, (k) => k.haltepunkte([3, 1, 7]), "Haltepunkte in Zeile 1, 3"],
        ["Haltepunkt und Maschine", p, (k) => { k.haltepunkte([3]); k.uebergeben(); k.starten(); bisZumEnde(k); },
            "Maschine steht auf Zeile 3: Angehalten am Haltepunkt. Haltepunkt in Zeile 3"],
        ["Laufzeitfehler in einer Zeile", "cload 0\nstore 1\ncload 5\nistore 1\nend",
            (k) => { k.uebergeben(); k.starten(); bisZumEnde(k); },
            "Maschine steht auf Zeile 4: Fehler beim Ausführen des Befehls -istore 1- ! In Speicherzelle 1 " +
            "ist kein Wert gespeichert. Programm wird abgebrochen."],
    ];
    for (const [name, programm, befehle, erwartet] of faelle) {
        await t.test(name, () => {
            const k = neu(programm);
            befehle(k);
            assert.equal(k.markenbeschreibung(), erwartet);
            k.freigeben();
        });
    }
    await t.test("Syntax: eine Zeile, zwei Zeilen", () => {
        const k = neu("cload 5\nlade 1\nend");
        const hinweis = k.syntaxhinweis("lade 1", 2);
        assert.notEqual(hinweis, "");
        assert.equal(k.markenbeschreibung(), `Eine Zeile wäre nicht übergeben: ${hinweis}`);
        k.zeilenSetzen("cload 5\nlade 1\nstroe 2\nend");
        assert.equal(k.markenbeschreibung(), `2 Zeilen wären nicht übergeben, zuerst: ${hinweis}`);
        k.freigeben();
    });
});

// The hover help from the table the window reads: by the header's column names, whatever the
// mnemonic's case; a table without its columns gives none.
test("zk_befehlshinweis", async (t) => {
    const kopf = "kuerzel\tsyntax\terklaerung\n";
    const faelle = [
        ["ohne Tabelle", null, "end", ""],
        ["Tabelle", kopf + "end\tend\tHalt\n", "end", "end: Halt"],
        ["groß geschrieben", kopf + "end\tend\tHalt\n", "END", "end: Halt"],
        ["anderes Wort", kopf + "end\tend\tHalt\n", "ende", ""],
        ["leeres Wort", kopf + "end\tend\tHalt\n", "", ""],
        ["Spalte fehlt", "kuerzel\tsyntax\twirkung\nend\tend\tHalt\n", "end", ""],
        ["Kommentare, CR LF, BOM", "\ufeff# Tabelle\r\n" + kopf.replace("\n", "\r\n") + "\r\nend\tend\tHalt\r\n", "end", "end: Halt"],
        ["Spalten in anderer Folge", "erklaerung\tgruppe\tkuerzel\tsyntax\nHalt\tSpringen\tend\tend\n", "end", "end: Halt"],
        ["zu kurze Zeile fehlt", kopf + "load\tload k\nend\tend\tHalt\n", "load", ""],
        ["UTF-8", kopf + "cdiv\tcdiv k\tnur wenn k ≥ 1: Akku ändern\n", "cdiv", "cdiv k: nur wenn k ≥ 1: Akku ändern"],
    ];
    for (const [name, tabelle, wort, erwartet] of faelle) {
        await t.test(name, () => {
            const k = neu();
            if (tabelle !== null) k.befehlstabelle(text(tabelle));
            assert.equal(k.befehlshinweis(wort), erwartet);
            k.freigeben();
        });
    }
    await t.test("die Tabelle des Programms", () => {
        const k = neu();
        k.befehlstabelle(datei("data/befehle.tsv"));
        assert.match(k.befehlshinweis("cload"), /^cload k: Akku := k/);
        assert.match(k.befehlshinweis("Jzero"), /^jzero k: /);
        assert.equal(k.befehlshinweis("cload 5"), "");
        k.freigeben();
    });
});

// -- The trace grid in view, and its CSV a piece at a time --

// C[1] walks from 2 to 998; each pass stores C[1] + 1000 into C[C[1]]: rows of many cells.
const Breit = "cload 2\nstore 1\nload 1\ncadd 1000\nistore 1\nload 1\ncadd 1\nstore 1\ncsub 998\njzero 3\ngoto 1\n";
const gelaufen = (programm, schritte) => {
    const k = neu(programm);
    assert.equal(k.uebergeben(), true);
    k.starten(schritte);
    bisZumEnde(k);
    return k;
};

test("Protokoll im Ausschnitt: die Zeilen und Spalten, die zk_protokoll auch gibt", async (t) => {
    const k = gelaufen(Breit, 9000);
    const n = k.protokollzeilen();
    assert.ok(n > 1500, `${n} Zeilen`);
    // zk_protokoll gives all 999 cells of a row, slowly: a few rows at a time.
    const kopf = k.protokoll(0, 0);
    const faelle = [
        // name, rows von..bis, columns von..bis, the rows and columns expected
        ["der Anfang, alle Spalten", [0, 30], [0, 999], [0, 30], [0, 999]],
        ["das Ende, alle Spalten", [n - 30, n], [0, 999], [n - 30, n], [0, 999]],
        ["ein Fenster in der Mitte", [700, 740], [300, 330], [700, 740], [300, 330]],
        ["die letzte Zeile, die letzten Spalten", [n - 1, n], [980, 999], [n - 1, n], [980, 999]],
        ["über die Ränder gekürzt", [-5, 3], [990, 1200], [0, 3], [990, 999]],
        ["Spalten vor der ersten", [1, 2], [-20, 2], [1, 2], [0, 2]],
        ["keine Spalte", [1, 5], [10, 10], [1, 5], [10, 10]],
        ["Spalten verkehrt", [1, 5], [30, 10], [1, 5], [30, 30]],
        ["Zeilen verkehrt", [7, 3], [0, 5], [0, 0], [0, 5]],
        ["hinter der letzten Zeile", [n, n + 100], [0, 5], [0, 0], [0, 5]],
    ];
    for (const [name, [von, bis], [links, rechts], [vonErwartet, bisErwartet], [linksErwartet, rechtsErwartet]] of faelle) {
        await t.test(name, () => {
            const a = k.protokollAusschnitt(von, bis, links, rechts);
            const alle = k.protokoll(vonErwartet, bisErwartet);
            assert.deepEqual([a.zeilen, a.feste, a.kopf], [kopf.zeilen, kopf.feste, kopf.kopf]);
            assert.equal(a.spalten, rechtsErwartet - linksErwartet);
            assert.equal(a.reihen.length, bisErwartet - vonErwartet);
            a.reihen.forEach((r, i) => {
                const j = alle.reihen[i];
                assert.deepEqual([r.zeile, r.spalte, r.programmzeile, r.schritt], [j.zeile, j.spalte, j.programmzeile, j.schritt]);
                const erwartet = [];
                for (let s = linksErwartet; s < rechtsErwartet; s++) erwartet.push(j.werte?.[String(s + 1)] ?? -1);
                assert.deepEqual([...r.werte], erwartet, `Zeile ${r.zeile}`);
            });
        });
    }
    k.freigeben();
    assert.equal(modul.HEAPU8[modul._zk_protokoll_ausschnitt(0, 0, 10, 0, 10)], 0, "no machine: an empty text");
});

test("Protokoll als CSV in Stücken: zusammen das CSV von zk_csv", async (t) => {
    const Stuecke = (k, trenner, bom, groesse) => {
        assert.equal(k.csvAnfang(trenner, bom, groesse), true);
        const stuecke = [];
        for (let s = k.csvWeiter(); s.length > 0; s = k.csvWeiter()) stuecke.push(s);
        assert.equal(k.csvWeiter().length, 0, "after the last piece only empty ones");
        return stuecke;
    };
    const Zusammen = (stuecke) => Buffer.concat(stuecke);
    const spuren = [["summe", () => { const k = neu(); k.laden(datei("tests/runner/programme/summe.txt")); k.uebergeben(); k.starten(); bisZumEnde(k); return k; }],
        ["breit", () => gelaufen(Breit, 9000)],
        ["ohne Store", () => gelaufen("cload 1\nend\n", 10)],
        ["leer", () => neu()]];
    for (const [spur, machen] of spuren) {
        for (const [trenner, bom] of [[",", false], [";", true], ["\t", false]]) {
            await t.test(`${spur}, Trenner ${JSON.stringify(trenner)}${bom ? ", BOM" : ""}`, () => {
                const k = machen();
                const ganz = Buffer.from(k.csv(trenner, bom));
                for (const groesse of [1, 333, 0]) {
                    const stuecke = Stuecke(k, trenner, bom, groesse);
                    assert.ok(stuecke.every((s) => s[s.length - 1] === 0x0a), "each piece ends at a line's end");
                    assert.ok(Zusammen(stuecke).equals(ganz), `pieces of ${groesse}`);
                    if (groesse === 1) assert.equal(stuecke.length, ganz.toString().split("\n").length - 1);
                }
                k.freigeben();
            });
        }
    }

    await t.test("das Protokoll, wie es beim Anfang stand: ein Lauf, ein Rückschritt, eine Änderung danach ändern nichts", () => {
        const k = gelaufen(Breit, 3000);
        const vorher = Buffer.from(k.csv());
        assert.equal(k.csvAnfang(",", false, 1000), true);
        const stuecke = [k.csvWeiter()];
        k.starten(3000);
        bisZumEnde(k);
        stuecke.push(k.csvWeiter());
        k.schrittZurueck();
        k.zeilenSetzen("cload 1\nstore 5\nend\n");
        k.uebergeben();
        k.schritt();
        k.schritt();
        for (let s = k.csvWeiter(); s.length > 0; s = k.csvWeiter()) stuecke.push(s);
        assert.ok(Zusammen(stuecke).equals(vorher));
        assert.notEqual(Buffer.from(k.csv()).toString(), vorher.toString(), "the trace itself has changed");
        k.freigeben();
    });

    await t.test("ein neuer Anfang ersetzt den alten, Abbrechen beendet ihn", () => {
        const k = gelaufen(Breit, 3000);
        assert.equal(k.csvWeiter().length, 0, "nothing begun: nothing to give");
        assert.equal(k.csvAnfang(",", false, 1000), true);
        k.csvWeiter();
        k.csvWeiter();
        assert.ok(Zusammen(Stuecke(k, ";", true, 1000)).equals(Buffer.from(k.csv(";", true))));
        assert.equal(k.csvAnfang(",", false, 1000), true);
        assert.ok(k.csvWeiter().length > 0);
        k.csvAbbrechen();
        assert.equal(k.csvWeiter().length, 0);
        k.freigeben();
    });

    await t.test("ohne Maschine", () => {
        assert.equal(modul._zk_csv_anfang(0, 44, 0, 0), 0);
        assert.equal(modul._zk_csv_weiter(0), 0);
        modul._zk_csv_abbrechen(0);
    });
});
