// SPDX-License-Identifier: GPL-3.0-or-later
// The page (in Chromium or Firefox, see hilfe.mjs): its start as the window's, runs of the example programs that end as
// zkrun's, the boxes, loading and a reload, and accessibility of the start.
//   bash scripts/web.sh --test   (or, with the page built: cd web && node --test tests/seite/)

import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, writeFileSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

import { Anzeige, Box, BoxKnopf, Caption, DateiAbbrechen, DateiLaden, DialogOeffnet, DuenneDatei, Firefox, Gemerkt, LesenBeobachten, Herunterladen, NurChromium, Editorzeilen, KernKiste, Protokoll, Quellen, SeitenTests, Tippen, Titel, zkrun, LangesProtokoll } from "./hilfe.mjs";

const Beispiel = (name) => path.join(Quellen, "data/Programme", name);
const NichtUebergeben = "Programm wurde noch nicht übergeben !";

const seiten = SeitenTests();
const mitSeite = seiten.mitSeite;

// Waits until no full run is going on: the caption no longer says so.
const LaufEnde = (seite) => seite.waitForFunction(
    () => !document.querySelector("title").textContent.includes("arbeitet") || document.querySelector("#Box[open]"));

test("Der Anfang: Titel, Anzeigen, Editor, Menüs und Knöpfe wie im Fenster", () => mitSeite(async (seite) => {
    assert.equal(await Titel(seite), Caption("nicht bereit"));
    const a = await Anzeige(seite);
    assert.equal(a.akku, "");
    assert.equal(a.befehl, "---------");
    const zeilen = await Editorzeilen(seite);
    assert.match(zeilen[0], /^\/\/ erstellt am \d\d\.\d\d\.\d\d$/);
    assert.deepEqual(zeilen.slice(1), ["// von :", "", "end", ""]);
    // The menus in the window's order, with its names and texts.
    const menues = await seite.$$eval("#MainMenu1 > li", (li) => li.map((l) => {
        const t = l.querySelector(":scope > button");
        return [t.id, t.textContent, [...l.querySelectorAll("[role=menu] [role=menuitem]")].map((e) => `${e.id}:${e.textContent}`)];
    }));
    assert.deepEqual(menues, [
        ["Datei1", "Datei", ["Beenden:Beenden"]],
        ["Programm", "Programmcode", ["Code_Neu:Neu", "Code_laden:Laden", "Code_speichern:Speichern"]],
        ["ausfuehren", "Ausführen", ["Prog_Uebergabe:Programm übergeben", "Prog_ausf_voll:Vollständig",
            "Prog_ausf_schritt:Schrittweise", "Prog_abbrechen:Abbrechen"]],
        ["Hilfe", "Hilfe", ["Hilfe_Aufruf:Hilfe", "Info_Aufruf:Info"]],
    ]);
    const knoepfe = [
        ["BB_neu", "Neues Programm"], ["BB_Laden", "Programm laden"], ["BB_speichern", "Programm speichern"],
        ["BB_drucken", "Programm drucken"], ["SB_Uebergabe", "Programm übergeben"],
        ["SB_Run", "Programm vollständig ausführen"], ["SB_Schritt", "Programm schrittweise ausführen"],
        ["SB_Stop", "Ausführung abbrechen"], ["SB_help", "Hilfe"], ["SB_info", "Info"],
    ];
    for (const [id, hinweis] of knoepfe)
        assert.equal(await seite.$eval(`#${id}`, (k) => k.title), hinweis, id);
    const regler = await seite.$eval("#Scroll_wait", (r) => [r.min, r.max, r.value, r.previousElementSibling.textContent,
        r.nextElementSibling.textContent]);
    assert.deepEqual(regler, ["0", "2500", "0", "schnell", "langsam"]);
    for (const id of ["E_Akku", "L_Befehl", "RE_Editor", "RE_Zeilen", "SG_Daten"])
        assert.ok(await seite.$(`#${id}`), id);
}));

test("Info und Hilfe", () => mitSeite(async (seite) => {
    const version = readFileSync(path.join(Quellen, "CMakeLists.txt"), "utf8").match(/project\(Zifferkiste VERSION ([0-9.]+)/)[1];
    await seite.click("#SB_info");
    assert.deepEqual(await Box(seite), {
        titel: "Info", text: `Zifferkiste\n\n    Version ${version}   \n\n   Zifferkiste-Team  `, knoepfe: ["OK"], symbol: "keins",
    });
    await BoxKnopf(seite, "OK");
    // The help text is the file as the machine's loader reads it.
    await seite.click("#Hilfe");
    await seite.click("#Hilfe_Aufruf");
    await seite.waitForSelector("#F_Hilfe[open]");
    const erwartet = JSON.parse(zkrun("--zeilen", path.join(Quellen, "data/befehlserklaerung.txt")));
    await seite.waitForFunction(() => document.getElementById("RE_Hilfe").value !== "");
    assert.equal(await seite.$eval("#RE_Hilfe", (t) => t.value), erwartet.map((z) => z + "\n").join(""));
    await seite.click("#BitBtn1");
    assert.equal(await seite.$("#F_Hilfe[open]"), null);
}));

// Wherever the page is scrolled to, the help shows in view, from the start of its text, with
// the focus on OK rather than in its text; where the window would not fit, it covers the screen.
test("Die Hilfe: im Bild, am Anfang ihres Textes, der Fokus auf OK", async (t) => {
    for (const [name, breite, hoehe, ganz] of [["Bildschirm", 1024, 768, false], ["Telefon", 390, 844, true]]) {
        await t.test(name, () => mitSeite(async (seite) => {
            await seite.waitForFunction(() => document.getElementById("RE_Hilfe").value !== "");
            await seite.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
            const gerollt = await seite.evaluate(() => window.scrollY);
            await seite.click("#SB_help");
            await seite.waitForSelector("#F_Hilfe[open]");
            const stand = await seite.evaluate(() => {
                const r = document.getElementById("F_Hilfe").getBoundingClientRect();
                const text = document.getElementById("RE_Hilfe");
                return { oben: r.top, unten: r.bottom, links: r.left, rechts: r.right, rollen: window.scrollY,
                    textOben: text.scrollTop, marke: text.selectionEnd, fokus: document.activeElement.id };
            });
            assert.deepEqual({ fokus: stand.fokus, textOben: stand.textOben, marke: stand.marke, rollen: stand.rollen },
                { fokus: "BitBtn1", textOben: 0, marke: 0, rollen: gerollt });
            assert.ok(stand.oben >= 0 && stand.links >= 0 && stand.unten <= hoehe && stand.rechts <= breite,
                `im Bild: ${JSON.stringify(stand)}`);
            // The whole screen is what a scroll bar leaves of it (Firefox draws one beside the page).
            const frei = await seite.evaluate(() => [document.documentElement.clientWidth, innerHeight]);
            if (ganz) assert.deepEqual([stand.oben, stand.links, stand.unten, stand.rechts], [0, 0, frei[1], frei[0]]);
            // The OK button is on the screen, not below it.
            const ok = await seite.$eval("#BitBtn1", (b) => b.getBoundingClientRect().bottom);
            assert.ok(ok <= hoehe);
            // Read to the middle, closed and shown again: from the start once more; shown while
            // open, it only takes the focus.
            await seite.$eval("#RE_Hilfe", (t) => { t.scrollTop = 400; });
            await seite.click("#SB_help");
            assert.equal(await seite.$eval("#RE_Hilfe", (t) => t.scrollTop), 400);
            await seite.click("#BitBtn1");
            await seite.click("#SB_help");
            assert.equal(await seite.$eval("#RE_Hilfe", (t) => t.scrollTop), 0);
        }, { breite, hoehe }));
    }
});

test("Die Beispiele laufen wie mit zkrun", async (t) => {
    for (const name of ["summe.zkp", "ggt.zkp", "bubblesort.zkp", "istore_fehler.zkp"]) {
        await t.test(name, () => mitSeite(async (seite) => {
            const bericht = JSON.parse(zkrun("--json", "--protokoll", Beispiel(name)));
            await DateiLaden(seite, Beispiel(name));
            await seite.waitForFunction(`${Gemerkt}.text.includes("end") && !${Gemerkt}.text.includes("erstellt am")`);
            assert.deepEqual((await Editorzeilen(seite)).slice(0, -1), JSON.parse(zkrun("--zeilen", Beispiel(name))));
            await seite.click("#SB_Uebergabe");
            assert.equal(await Titel(seite), Caption("bereit"));
            assert.equal((await Anzeige(seite)).befehl, "bereit");
            await seite.click("#SB_Run");
            await LaufEnde(seite);
            // A run-time error's box, with the machine's message, over the failed step's views
            // and the run's caption: the end shows once it is closed.
            for (const m of bericht.meldungen) {
                assert.deepEqual(await Box(seite), { titel: "Zifferkiste", text: m.replace(/\r/g, "\n"), knoepfe: ["OK"], symbol: "keins" });
                assert.equal(await Titel(seite), Caption("arbeitet"));
                assert.equal((await Anzeige(seite)).befehl, bericht.befehl);
                await BoxKnopf(seite, "OK");
            }
            await seite.waitForFunction(() => !document.querySelector("title").textContent.includes("arbeitet"));
            const wort = { fertig: "fertig", abgebrochen: "abgebrochen" }[bericht.status];
            assert.equal(await Titel(seite), Caption(wort));
            const a = await Anzeige(seite);
            assert.equal(a.akku, bericht.akku_text);
            // After a run-time error zkrun names the faulty instruction; the window's full run
            // ends with "Abbruch" there.
            assert.equal(a.befehl, bericht.status === "abgebrochen" ? "Abbruch" : bericht.befehl);
            const hoechste = Math.max(1, ...bericht.protokoll.flatMap((r) => Object.keys(r).map(Number)));
            const p = await Protokoll(seite, hoechste);
            assert.deepEqual(p.nummern, bericht.protokoll.map((_, i) => i + 1));
            assert.deepEqual(p.reihen, bericht.protokoll.map((r) => Object.fromEntries(Object.entries(r).filter(([z]) => Number(z) <= hoechste))));
            // The marked cell is the one the row's store changed, where one value differs.
            p.reihen.forEach((reihe, i) => {
                const vorher = i > 0 ? p.reihen[i - 1] : {};
                const anders = Object.keys(reihe).filter((z) => reihe[z] !== vorher[z]);
                if (anders.length === 1) assert.equal(p.geaendert[i], Number(anders[0]), `row ${i + 1}`);
            });
        }));
    }
});

// A full run at pause 0 runs in each frame and, once the frame is drawn, in what it leaves: a
// run may end in either, with the same order of events. Runs of some 10 to 90 ms of machine,
// each ending with a run-time error, end at different points of their last frame.
test("Lange Läufe enden mit einem Laufzeitfehler wie mit zkrun, wo im Bild sie auch enden", () => mitSeite(async (seite) => {
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-lauf-"));
    for (let n = 1_000_000; n <= 9_000_000; n += 1_600_000) {
        // n times round the loop, then istore into an empty cell.
        const programm = `cload ${n}\ncsub 1\njzero 5\ngoto 2\nistore 5\nend\n`;
        const datei = path.join(ordner, `lauf_${n}.txt`);
        writeFileSync(datei, programm);
        const bericht = JSON.parse(zkrun("--json", "--max-schritte", "100000000", datei));
        assert.equal(bericht.status, "abgebrochen", String(n));
        await Tippen(seite, programm);
        await seite.click("#SB_Uebergabe");
        await seite.click("#SB_Run");
        await LaufEnde(seite);
        assert.deepEqual(await Box(seite), { titel: "Zifferkiste", text: bericht.meldungen[0].replace(/\r/g, "\n"),
            knoepfe: ["OK"], symbol: "keins" }, String(n));
        assert.equal(await Titel(seite), Caption("arbeitet"), String(n));
        await BoxKnopf(seite, "OK");
        await seite.waitForFunction(() => !document.querySelector("title").textContent.includes("arbeitet"));
        assert.equal(await Titel(seite), Caption("abgebrochen"), String(n));
        const a = await Anzeige(seite);
        assert.equal(a.akku, bericht.akku_text, String(n));
        assert.equal(a.befehl, "Abbruch", String(n));
    }
}));

test("Ohne Übergabe: die Meldung des Fensters", async (t) => {
    const faelle = [
        ["Schritt-Knopf", ["#SB_Schritt"]],
        ["Menü Schrittweise", ["#ausfuehren", "#Prog_ausf_schritt"]],
        ["Vollständig-Knopf", ["#SB_Run"]],
        ["nach einer Änderung", ["#SB_Uebergabe", "TIPPEN", "#SB_Schritt"]],
    ];
    for (const [name, klicks] of faelle) {
        await t.test(name, () => mitSeite(async (seite) => {
            for (const k of klicks) {
                if (k === "TIPPEN") {
                    await seite.click("#RE_Editor");
                    await seite.keyboard.type("x");
                } else {
                    await seite.click(k);
                }
            }
            assert.deepEqual(await Box(seite), { titel: "Zifferkiste", text: NichtUebergeben, knoepfe: ["OK"], symbol: "keins" });
            await BoxKnopf(seite, "OK");
            assert.equal(await seite.$("#Box[open]"), null);
            assert.equal(await Titel(seite), Caption("nicht bereit"));
        }));
    }
});

test("Eine Zahl, die sich nicht umwandeln lässt: die Fehlerbox, danach die Meldung", () => mitSeite(async (seite) => {
    await Tippen(seite, "cload 5x\nend\n");
    await seite.click("#SB_Uebergabe");
    assert.deepEqual(await Box(seite), { titel: "Zifferkiste", text: "'5x' ist kein gültiger Integerwert.", knoepfe: ["OK"], symbol: "fehler" });
    await BoxKnopf(seite, "OK");
    await seite.click("#SB_Run");
    assert.deepEqual(await Box(seite), { titel: "Zifferkiste", text: NichtUebergeben, knoepfe: ["OK"], symbol: "keins" });
    await BoxKnopf(seite, "OK");
    assert.equal(await Titel(seite), Caption("nicht bereit"));
}));

test("Laden, ein Ladefehler und das Neuladen der Seite", () => mitSeite(async (seite) => {
    await DateiLaden(seite, Beispiel("summe.zkp"));
    await seite.waitForFunction(`!${Gemerkt}.text.includes("erstellt am")`);
    const geladen = await Editorzeilen(seite);
    assert.deepEqual(geladen.slice(0, -1), JSON.parse(zkrun("--zeilen", Beispiel("summe.zkp"))));

    // A file the loader refuses: the error box, the text stays.
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-seite-"));
    const kaputt = path.join(ordner, "kaputt.zkp");
    writeFileSync(kaputt, "{\\rtf1 " + "{".repeat(100000));
    await DateiLaden(seite, kaputt);
    assert.deepEqual(await Box(seite), { titel: "Zifferkiste", text: "Das Laden des Streams ist mißlungen.", knoepfe: ["OK"], symbol: "fehler" });
    await BoxKnopf(seite, "OK");
    assert.deepEqual(await Editorzeilen(seite), geladen);

    await seite.reload();
    await seite.waitForSelector("body[data-bereit]");
    assert.deepEqual(await Editorzeilen(seite), geladen);
    assert.equal(await Titel(seite), Caption("nicht bereit"));

    // A cancelled file dialog resets the machine all the same, as the window's Laden does.
    await seite.click("#SB_Uebergabe");
    await seite.click("#SB_Schritt");
    assert.equal(await Titel(seite), Caption("arbeitet"));
    await DateiAbbrechen(seite, () => seite.click("#BB_Laden"));
    await seite.waitForFunction(() => document.querySelector("title").textContent.includes("nicht bereit"));
    assert.deepEqual(await Anzeige(seite), { akku: "", befehl: "" });
    assert.deepEqual(await Editorzeilen(seite), geladen);
}));

// A file above the loader's limit is refused by its size, before a byte is read; a file the
// browser cannot read gives the loader's message, not the browser's English one. Either way the
// program stays. A small file, read once, shows that the reads are counted.
test("Laden: eine zu große Datei und ein Lesefehler geben die Meldung des Laders, das Programm bleibt", async (t) => {
    const grenze = (await KernKiste()).groessteProgrammdatei();
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-seite-"));
    const faelle = [
        // [name, the file's size (0: a small program), whether reading fails, the box (null: loaded)]
        ["gross.zkp", grenze + 1, false, "Das Laden des Streams ist mißlungen."],
        ["riesig.zkp", 3 * 2 ** 30, false, "Das Laden des Streams ist mißlungen."],
        ["weg.zkp", 0, true, "Datei weg.zkp kann nicht geöffnet werden."],
        ["klein.zkp", 0, false, null],
    ];
    const alt = path.join(ordner, "alt.zkp");
    writeFileSync(alt, "cload 9\nend\n");
    for (const [name, groesse, scheitern, meldung] of faelle) {
        await t.test(name, () => mitSeite(async (seite) => {
            const pfad = path.join(ordner, name);
            if (groesse) DuenneDatei(pfad, groesse);
            else writeFileSync(pfad, "cload 1\nend\n");
            // Loaded, not typed: Laden asks nothing before its dialog.
            await DateiLaden(seite, alt);
            await seite.waitForFunction(`${Gemerkt}.datei === "alt.zkp"`);
            const vorher = await Editorzeilen(seite);
            assert.deepEqual(vorher, ["cload 9", "end", ""]);
            await LesenBeobachten(seite, scheitern);
            await DateiLaden(seite, pfad);
            if (meldung === null) {
                await seite.waitForFunction(`${Gemerkt}.datei === "klein.zkp"`);
                assert.deepEqual(await Editorzeilen(seite), ["cload 1", "end", ""]);
                assert.equal(await seite.evaluate(() => window.zkGelesen), 1);
                return;
            }
            assert.deepEqual(await Box(seite), { titel: "Zifferkiste", text: meldung, knoepfe: ["OK"], symbol: "fehler" });
            await BoxKnopf(seite, "OK");
            assert.equal(await seite.evaluate(() => window.zkGelesen), groesse ? 0 : 1);
            assert.deepEqual(await Editorzeilen(seite), vorher);
        }));
    }
});

test("Speichern lädt das RTF des Kerns herunter; danach gilt der Text als gespeichert", () => mitSeite(async (seite) => {
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-seite-"));
    const text = "// Grüße\ncload 5\nstore 1\nend\n";
    await Tippen(seite, text);
    const datei = await Herunterladen(seite, () => seite.click("#BB_speichern"));
    assert.equal(datei.name, "programm.zkp");
    const quelle = path.join(ordner, "quelle.txt");
    writeFileSync(quelle, text);
    const gespeichert = path.join(ordner, "programm.zkp");
    writeFileSync(gespeichert, datei.bytes);
    assert.equal(readFileSync(gespeichert, "latin1"), zkrun("--rtf", quelle));
    // The desktop's reader (the native runner where it is built) reads back the lines typed.
    const nativ = path.join(Quellen, "build/tools/zkrun");
    const zeilen = existsSync(nativ) ? execFileSync(nativ, ["--zeilen", gespeichert], { encoding: "utf8" })
        : zkrun("--zeilen", gespeichert);
    assert.deepEqual(JSON.parse(zeilen), ["// Grüße", "cload 5", "store 1", "end"]);
    // Saved: Neu asks nothing.
    await seite.click("#BB_neu");
    await seite.waitForFunction(`${Gemerkt}.text.includes("erstellt am")`);
    assert.equal(await seite.$("#Box[open]"), null);
}));

test("Speichern: der Name der geladenen Datei, als .zkp; ohne Datei programm.zkp", () => mitSeite(async (seite) => {
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-seite-"));
    const faelle = [
        // [the file loaded before (null: none since the start, "": Neu), the download's name]
        [null, "programm.zkp"],
        ["summe.zkp", "summe.zkp"],
        ["SUMME.ZKP", "SUMME.ZKP"],
        ["aufgabe.txt", "aufgabe.zkp"],
        ["klasse.7b.rtf", "klasse.7b.zkp"],
        ["ohne_endung", "ohne_endung.zkp"],
        ["", "programm.zkp"],
    ];
    for (const [datei, erwartet] of faelle) {
        if (datei === "") {
            await seite.click("#BB_neu");
            await seite.waitForFunction(`${Gemerkt}.text.includes("erstellt am")`);
        } else if (datei !== null) {
            writeFileSync(path.join(ordner, datei), "cload 1\nend\n");
            await DateiLaden(seite, path.join(ordner, datei));
            await seite.waitForFunction(`${Gemerkt}.datei === ${JSON.stringify(datei)}`);
        }
        const { name } = await Herunterladen(seite, () => seite.click("#BB_speichern"));
        assert.equal(name, erwartet, `geladen: ${datei}`);
    }
}));

// The dialog opens from the answer's click: a browser opens it only within the user's gesture.
test("Laden nach der Frage: nach Nein und nach Ja öffnet sich der Dateidialog", async (t) => {
    for (const knopf of ["Nein", "Ja"]) {
        await t.test(knopf, () => mitSeite(async (seite) => {
            await Tippen(seite, "cload 7\nend\n");
            await seite.click("#BB_Laden");
            assert.equal((await Box(seite)).text, "Das Programm wurde geändert. Änderungen speichern?");
            const antworten = () => DialogOeffnet(seite, () => BoxKnopf(seite, knopf));
            let offen;
            if (knopf === "Ja") {
                await Herunterladen(seite, async () => { offen = await antworten(); });
            } else {
                offen = await antworten();
            }
            assert.equal(offen, true, "the file dialog opened");
            // Cancelled: the text stays, the machine is reset.
            await seite.waitForFunction(() => !document.querySelector("#Box[open]"));
            assert.deepEqual((await Editorzeilen(seite)).slice(0, 2), ["cload 7", "end"]);
        }));
    }
});

test("Drucken: der Programmtext allein, unter dem Namen des Druckauftrags des Fensters", (t) => mitSeite(async (seite) => {
    const zeilen = ["// Drucken", "cload 5", "store 1", "end"];
    await Tippen(seite, zeilen.join("\n") + "\n");
    // The caption while printing, seen by a listener after the page's own.
    await seite.evaluate(() => window.addEventListener("beforeprint", () => {
        window.titelImDruck = document.querySelector("title").textContent;
    }));
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-druck-"));
    const pdf = path.join(ordner, "druck.pdf");
    writeFileSync(pdf, await seite.pdf({ format: "A4" }));
    assert.equal(await seite.evaluate(() => window.titelImDruck), "ZK-Programm");
    // Firefox writes no title into a PDF; the caption while printing is checked above.
    if (Firefox) t.diagnostic("Firefox: the PDF's title is not checked, Firefox writes none");
    else assert.match(execFileSync("pdfinfo", [pdf], { encoding: "utf8" }), /^Title: +ZK-Programm$/m);
    assert.equal(await Titel(seite), Caption("nicht bereit"), "the caption is back");
    const gedruckt = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
    assert.deepEqual(gedruckt.split("\n").map((z) => z.trim()).filter((z) => z !== "" && z !== "\f"), zeilen);
}));

test("Drucken: im Druck ist nichts vom Fenster gesetzt", { skip: NurChromium("print media emulation needs CDP") }, () => mitSeite(async (seite) => {
    await seite.emulateMediaType("print");
    assert.deepEqual(await seite.evaluate(() => [...document.body.children]
        .filter((e) => getComputedStyle(e).display !== "none").map((e) => e.id)), ["Druck"]);
}));

test("Geänderter Text: die Frage des Browsers beim Verlassen", () => mitSeite(async (seite) => {
    await Tippen(seite, "cload 7\n");
    // Answered before the page is closed.
    const frage = new Promise((f) => seite.once("dialog", async (d) => {
        const art = d.type();
        await d.dismiss();
        f(art);
    }));
    seite.reload().catch(() => {});
    const ohne = new Promise((f) => setTimeout(() => f("keine Frage"), 5000));
    assert.equal(await Promise.race([frage, ohne]), "beforeunload");
}));

test("Geänderter Text: die Frage vor Neu", async (t) => {
    const faelle = [
        ["Abbrechen", "Abbrechen", true],
        ["Nein", "Nein", false],
    ];
    for (const [name, knopf, bleibt] of faelle) {
        await t.test(name, () => mitSeite(async (seite) => {
            await seite.click("#RE_Editor");
            await seite.keyboard.type("cload 7");
            const getippt = await Editorzeilen(seite);
            await seite.click("#BB_neu");
            assert.deepEqual(await Box(seite), {
                titel: "Zifferkiste", text: "Das Programm wurde geändert. Änderungen speichern?",
                knoepfe: ["Ja", "Nein", "Abbrechen"], symbol: "frage",
            });
            await BoxKnopf(seite, knopf);
            await seite.waitForFunction(() => !document.querySelector("#Box[open]"));
            const danach = await Editorzeilen(seite);
            if (bleibt) assert.deepEqual(danach, getippt);
            else assert.deepEqual(danach.slice(1), ["// von :", "", "end", ""]);
        }));
    }
});

// Beenden asks about changes as the window does. A tab the page was opened in alone closes; one
// with a history stays open and says that it may be closed; its next start is a new program.
test("Datei, Beenden", async (t) => {
    const beenden = async (seite) => {
        await seite.click("#Datei1");
        await seite.click("#Beenden");
    };
    await t.test("Abbrechen in der Frage: alles bleibt", () => mitSeite(async (seite) => {
        await Tippen(seite, "cload 7\nend\n");
        await beenden(seite);
        assert.equal((await Box(seite)).text, "Das Programm wurde geändert. Änderungen speichern?");
        await BoxKnopf(seite, "Abbrechen");
        await seite.waitForFunction(() => !document.querySelector("#Box[open]"));
        assert.equal(await seite.$eval("#F_Haupt", (f) => f.hidden), false);
        assert.deepEqual((await Editorzeilen(seite)).slice(0, 2), ["cload 7", "end"]);
    }));
    await t.test("von einem Skript geöffnet: der Tab schließt", () => mitSeite(async (seite) => {
        const ziel = new Promise((f) => seite.browserContext().once("targetcreated", f));
        await seite.evaluate(() => { window.open(location.href); });
        const neu = await (await ziel).page();
        await neu.waitForSelector("body[data-bereit]");
        const zu = new Promise((fertig) => neu.once("close", () => fertig("zu")));
        // The tab may close while the click is still being delivered: its end is what is awaited.
        await beenden(neu).catch((f) => { if (!/closed|detached|discarded|no such frame/i.test(f.message)) throw f; });
        assert.equal(await Promise.race([zu, new Promise((f) => setTimeout(() => f("offen"), 5000))]), "zu");
    }));
    await t.test("mit Verlauf: der Hinweis, dann ein neuer Start", () => mitSeite(async (seite) => {
        // A second document in the tab's history: the browser keeps the tab.
        await seite.evaluate(() => { location.hash = "x"; });
        await seite.goto(seite.url().replace(/#.*$/, "") + "?2");
        await seite.waitForSelector("body[data-bereit]");
        await Tippen(seite, "cload 7\nend\n");
        await seite.click("#SB_Uebergabe");
        await beenden(seite);
        await BoxKnopf(seite, "Nein");
        await seite.waitForSelector("#Beendet:not([hidden])");
        assert.equal(await seite.$eval("#F_Haupt", (f) => getComputedStyle(f).display), "none");
        assert.equal(await seite.$eval("#Beendet h1", (h) => h.textContent), "Zifferkiste ist beendet.");
        // No key acts on the hidden window.
        await seite.keyboard.press("F1");
        assert.equal(await seite.$eval("#F_Hilfe", (h) => h.open), false);
        await Promise.all([seite.waitForNavigation(), seite.click("#Neustart")]);
        await seite.waitForSelector("body[data-bereit]");
        assert.deepEqual((await Editorzeilen(seite)).slice(1), ["// von :", "", "end", ""]);
        assert.equal(await Titel(seite), Caption("nicht bereit"));
    }));
});

test("Ein langsamer Lauf zeigt jeden Schritt und endet mit Abbrechen", () => mitSeite(async (seite) => {
    await Tippen(seite, "cload 1\nstore 1\ngoto 1\n");
    await seite.$eval("#Scroll_wait", (r) => { r.value = "200"; });
    await seite.click("#SB_Uebergabe");
    await seite.click("#SB_Run");
    assert.equal(await Titel(seite), Caption("arbeitet"));
    // One step per pause: the first row of the trace comes with the second step.
    await seite.waitForSelector('#SG_Daten [data-row="1"][data-col="1"]');
    assert.equal(await seite.$eval('#SG_Daten [data-row="1"][data-col="1"]', (z) => z.textContent), "1");
    await seite.click("#SB_Stop");
    await seite.waitForFunction(() => document.querySelector("title").textContent.includes("abgebrochen"));
    // The same commands on the machine in node give the same texts.
    const k = await KernKiste();
    k.zeilenSetzen("cload 1\nstore 1\ngoto 1\n");
    k.uebergeben();
    k.starten(-1, 0);
    k.weiter(1, 0);
    k.abbrechen();
    k.weiter(1, 0);
    assert.equal(await Titel(seite), Caption(k.status()));
    assert.equal((await Anzeige(seite)).befehl, k.befehlText());
}));

// The pause bar moved during a pause's wait: the run goes on with the new pause at once, not
// after the 2.5 s of the old one (the limit below is well under that).
test("Eine neue Pause gilt sofort, auch mitten im Warten", async (t) => {
    for (const neu of ["0", "300"]) {
        await t.test(`2500 ms, dann ${neu} ms`, () => mitSeite(async (seite) => {
            await Tippen(seite, "cload 1\nstore 1\ncadd 1\nstore 2\nend\n");
            await seite.$eval("#Scroll_wait", (r) => { r.value = "2500"; });
            await seite.click("#SB_Uebergabe");
            await seite.click("#SB_Run");
            // The first step is done, the wait for the second has begun.
            await seite.waitForFunction(() => document.getElementById("E_Akku").value === "1");
            await seite.$eval("#Scroll_wait", (r, v) => {
                r.value = v;
                r.dispatchEvent(new Event("input", { bubbles: true }));
            }, neu);
            await seite.waitForFunction(() => document.querySelector("title").textContent.includes("fertig"), { timeout: 2000 });
            assert.equal(await seite.$eval('#SG_Daten [data-row="2"][data-col="2"]', (z) => z.textContent), "2");
        }));
    }
});

// A tab behind another draws no frames; the run goes on all the same, and ends with Abbrechen
// once the tab is in front again.
test("Ein Lauf geht im Hintergrund weiter", () => mitSeite(async (seite, kontext) => {
    await Tippen(seite, "cload 0\ncadd 1\ngoto 2\n");
    await seite.click("#SB_Uebergabe");
    await seite.click("#SB_Run");
    const vorn = await kontext.newPage();
    await vorn.bringToFront();
    const akku = () => seite.evaluate(() => [document.hidden, Number(document.getElementById("E_Akku").value)]);
    const [verborgen, vorher] = await akku();
    assert.equal(verborgen, true);
    await new Promise((f) => setTimeout(f, 500));
    const [nochVerborgen, nachher] = await akku();
    assert.equal(nochVerborgen, true);
    assert.ok(nachher > vorher, `Akku ${vorher}, dann ${nachher}`);
    assert.equal(await Titel(seite), Caption("arbeitet"));
    await vorn.close();
    await seite.bringToFront();
    await seite.click("#SB_Stop");
    await seite.waitForFunction(() => document.querySelector("title").textContent.includes("abgebrochen"));
}));

test("Syntaxhinweise nach einer Pause im Tippen: Zeilennummer, Hinweis, Unterstreichung", () => mitSeite(async (seite) => {
    const zeilen = ["cload 1", "clod 5", "", "store", "cload x", "end"];
    await Tippen(seite, zeilen.join("\n") + "\n");
    const k = await KernKiste();
    const erwartet = zeilen.map((z, i) => k.syntaxhinweis(z, i + 1));
    assert.ok(erwartet.filter((h) => h).length >= 2, "the example has faulty lines");
    await seite.waitForSelector(".zk-nummer[data-syntax]");
    // The gutter's hidden spacer aside.
    const leiste = await seite.$$eval(".zk-nummer", (n) => n.filter((e) => getComputedStyle(e).visibility !== "hidden")
        .map((e) => [e.dataset.syntax !== undefined, e.title]));
    assert.deepEqual(leiste, erwartet.map((h) => [h !== "", h]));
    const unterstrichen = await seite.$$eval(".zk-syntax", (e) => e.map((x) => x.textContent));
    assert.deepEqual(unterstrichen, zeilen.filter((z, i) => erwartet[i] && z));
    // Mended, the marks go.
    await Tippen(seite, "cload 1\nend\n");
    await seite.waitForFunction(() => !document.querySelector(".zk-nummer[data-syntax], .zk-syntax, .zk-syntax-leer"));
}));

// The gutter's menu on a line (from 1): each entry's id, text and whether it is enabled.
async function Zeilenmenue(seite, zeile) {
    const nummer = await seite.$(`#RE_Zeilen .zk-nummer[data-zeile="${zeile}"]`);
    const r = await nummer.boundingBox();
    await seite.mouse.click(r.x + r.width / 2, r.y + r.height / 2, { button: "right" });
    await seite.waitForSelector(".zk-kontextmenue");
    return seite.$$eval(".zk-kontextmenue button", (b) => b.map((e) => [e.id, e.querySelector(".zk-eintrag").textContent,
        e.querySelector(".zk-taste")?.textContent ?? "", !e.disabled]));
}

test("Das Menü der Zeilenleiste: Haltepunkt, bis hierher, Schritt zurück", () => mitSeite(async (seite) => {
    const programm = "cload 0\nstore 1\ncadd 1\ngoto 2\n";
    await Tippen(seite, programm);
    assert.deepEqual(await Zeilenmenue(seite, 3), [
        ["Haltepunkt_umschalten", "Haltepunkt setzen", "F9", true], ["Haltepunkte_entfernen", "Alle Haltepunkte entfernen", "", false],
        ["Bis_hierher", "Bis hierher ausführen", "F4", true], ["Schritt_zurueck", "Schritt zurück", "F7", false],
        ["Aufgabe_pruefen", "Aufgabe prüfen …", "", true],
    ]);
    await seite.click("#Haltepunkt_umschalten");
    assert.equal(await seite.$('#RE_Zeilen .zk-nummer[data-zeile="3"][data-haltepunkt]') !== null, true);
    await seite.click("#SB_Uebergabe");
    await seite.click("#SB_Run");
    // The machine in node, by the same commands, says what the page shows.
    const k = await KernKiste();
    k.zeilenSetzen(programm);
    k.uebergeben();
    k.haltepunkte([3]);
    k.starten(-1, 0);
    while (k.weiter(-1, 1) === -1);
    await seite.waitForSelector('#RE_Zeilen .zk-nummer[data-marke="naechste"]');
    const lauf = k.laufzeile();
    assert.equal(await Titel(seite), Caption(k.status()));
    assert.deepEqual(await Anzeige(seite), { akku: k.akkuText(), befehl: k.befehlText() });
    const marke = await seite.$eval('#RE_Zeilen .zk-nummer[data-marke="naechste"]', (e) => [e.dataset.zeile, e.title]);
    assert.deepEqual(marke, [String(lauf.zeile + 1),
        `Haltepunkt: Ein vollständiger Lauf hält vor dieser Zeile.\n${lauf.hinweis}`]);

    assert.deepEqual(await Zeilenmenue(seite, 3), [
        ["Haltepunkt_umschalten", "Haltepunkt entfernen", "F9", true], ["Haltepunkte_entfernen", "Alle Haltepunkte entfernen", "", true],
        ["Bis_hierher", "Bis hierher ausführen", "F4", true], ["Schritt_zurueck", "Schritt zurück", "F7", true],
        ["Aufgabe_pruefen", "Aufgabe prüfen …", "", true],
    ]);
    await seite.click("#Schritt_zurueck");
    k.schrittZurueck();
    assert.deepEqual(await Anzeige(seite), { akku: k.akkuText(), befehl: k.befehlText() });
    assert.equal(await Titel(seite), Caption(k.status()));

    await Zeilenmenue(seite, 1);
    await seite.click("#Haltepunkte_entfernen");
    assert.equal(await seite.$("#RE_Zeilen .zk-nummer[data-haltepunkt]"), null);
    await Zeilenmenue(seite, 4);
    await seite.click("#Bis_hierher");
    k.haltepunkte([]);
    k.starten(-1, 4);
    while (k.weiter(-1, 1) === -1);
    await seite.waitForSelector('#RE_Zeilen .zk-nummer[data-zeile="4"][data-marke="naechste"]');
    assert.deepEqual(await Anzeige(seite), { akku: k.akkuText(), befehl: k.befehlText() });
    assert.equal(await seite.$eval('#RE_Zeilen .zk-nummer[data-zeile="4"]', (e) => e.title), k.laufzeile().hinweis);
}));

test("Die Tasten des Fensters: F3, F8, F7, F9, F5, F4, Umschalt+F5, F1", () => mitSeite(async (seite) => {
    const programm = "cload 0\nstore 1\ncadd 1\ngoto 2\n";
    await Tippen(seite, programm);
    const k = await KernKiste();
    k.zeilenSetzen(programm);
    const taste = async (name) => {
        if (name.startsWith("Shift+")) {
            await seite.keyboard.down("Shift");
            await seite.keyboard.press(name.slice(6));
            await seite.keyboard.up("Shift");
        } else {
            await seite.keyboard.press(name);
        }
    };
    const gleich = async (schritt) => {
        assert.equal(await Titel(seite), Caption(k.status()), schritt);
        assert.deepEqual(await Anzeige(seite), { akku: k.akkuText(), befehl: k.befehlText() }, schritt);
    };
    await taste("F3");
    k.uebergeben();
    await gleich("F3");
    await taste("F8");
    await taste("F8");
    k.schritt();
    k.schritt();
    await gleich("F8");
    await taste("F7");
    k.schrittZurueck();
    await gleich("F7");
    // The cursor stands on line 3 (from 1): F9 sets its breakpoint, F5 runs up to it.
    await seite.click("#RE_Editor .cm-line:nth-child(3)");
    await taste("F9");
    assert.ok(await seite.$('#RE_Zeilen .zk-nummer[data-zeile="3"][data-haltepunkt]'));
    await taste("F5");
    await seite.waitForSelector('#RE_Zeilen .zk-nummer[data-zeile="3"][data-marke="naechste"]');
    k.haltepunkte([3]);
    k.starten(-1, 0);
    while (k.weiter(-1, 1) === -1);
    await gleich("F5");
    // F9 again removes it; F4 runs to the cursor's line.
    await taste("F9");
    assert.equal(await seite.$("#RE_Zeilen .zk-nummer[data-haltepunkt]"), null);
    await seite.click("#RE_Editor .cm-line:nth-child(4)");
    await taste("F4");
    await seite.waitForSelector('#RE_Zeilen .zk-nummer[data-zeile="4"][data-marke="naechste"]');
    k.haltepunkte([]);
    k.starten(-1, 4);
    while (k.weiter(-1, 1) === -1);
    await gleich("F4");
    // A slow run ends with Shift+F5.
    await seite.$eval("#Scroll_wait", (r) => { r.value = "500"; });
    await taste("F5");
    assert.equal(await Titel(seite), Caption("arbeitet"));
    await taste("Shift+F5");
    await seite.waitForFunction(() => document.querySelector("title").textContent.includes("abgebrochen"));
    await taste("F1");
    await seite.waitForSelector("#F_Hilfe[open]");
}));

test("Ein langes Protokoll: nur die sichtbaren Zellen, jede Zeile an ihrem Platz", () => mitSeite(async (seite) => {
    const zeilen = await LangesProtokoll(seite, 200000);
    for (const anteil of [0, 0.25, 0.5, 1]) {
        const sicht = await seite.evaluate(async (anteil) => {
            const g = document.getElementById("SG_Daten");
            g.scrollTop = anteil * (g.scrollHeight - g.clientHeight);
            await new Promise((f) => requestAnimationFrame(() => requestAnimationFrame(f)));
            return {
                reihen: [...g.querySelectorAll('.zk-reihen [data-col="1"]')].map((z) => [Number(z.dataset.row), z.textContent]),
                zellen: g.querySelectorAll("[data-row]").length,
            };
        }, anteil);
        assert.ok(sicht.reihen.length > 5 && sicht.zellen < 2000, `${anteil}: ${sicht.reihen.length} rows, ${sicht.zellen} cells`);
        sicht.reihen.forEach(([r, wert], i) => {
            assert.equal(wert, String(r - 1), `row ${r}`);
            if (i > 0) assert.equal(r, sicht.reihen[i - 1][0] + 1);
        });
        const erste = sicht.reihen[0][0];
        const letzte = sicht.reihen.at(-1)[0];
        if (anteil === 0) assert.equal(erste, 1);
        if (anteil === 1) assert.equal(letzte, zeilen);
        if (anteil === 0.5) assert.ok(Math.abs(erste - zeilen / 2) < sicht.reihen.length, `${erste} of ${zeilen}`);
    }
}));

test("axe-core: der Anfang ohne ernste Mängel", () => mitSeite(async (seite) => {
    await seite.addScriptTag({ path: createRequire(import.meta.url).resolve("axe-core") });
    const ergebnis = await seite.evaluate(() => globalThis.axe.run(document));
    const ernst = ergebnis.violations.filter((v) => v.impact === "serious" || v.impact === "critical");
    assert.deepEqual(ernst.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`), []);
}));
