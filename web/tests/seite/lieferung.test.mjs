// SPDX-License-Identifier: GPL-3.0-or-later
// How the page is handed out: the single file zifferkiste.html, alone in a folder and opened
// from there (file://) as from a stick, does what the served folder's page does and asks for
// nothing outside itself; the folder's zip archive comes out the same for the same files.
//   bash scripts/web.sh --test   (or, with the page built: cd web && node --test tests/seite/)

import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";

import { AufgabeWaehlen, Aufgabenfenster, Anzeige, Caption, DateiLaden, Gemerkt, Oeffnen, Protokoll, Quellen, Seite, SeitenTests,
    Titel } from "./hilfe.mjs";


const seiten = SeitenTests();

// What a learner sees along one path: the start, summe.zkp loaded, handed over and run in
// full, and the help text.
async function Ablauf(seite) {
    const start = { titel: await Titel(seite), anzeige: await Anzeige(seite) };
    await DateiLaden(seite, path.join(Quellen, "data/Programme/summe.zkp"));
    await seite.waitForFunction(`!${Gemerkt}.text.includes("erstellt am")`);
    await seite.click("#SB_Uebergabe");
    await seite.click("#SB_Run");
    await seite.waitForFunction(() => !document.querySelector("title").textContent.includes("arbeitet"));
    const ende = { titel: await Titel(seite), anzeige: await Anzeige(seite), protokoll: await Protokoll(seite, 5) };
    await seite.click("#Hilfe");
    await seite.click("#Hilfe_Aufruf");
    await seite.waitForFunction(() => document.getElementById("RE_Hilfe").value !== "");
    return { start, ende, hilfe: await seite.$eval("#RE_Hilfe", (t) => t.value) };
}

test("zifferkiste.html von der Platte: wie die Seite des Ordners, ohne eine Anfrage nach außen", async () => {
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-stick-"));
    const datei = path.join(ordner, "zifferkiste.html");
    copyFileSync(path.join(Seite, "zifferkiste.html"), datei);
    const einzeln = await Oeffnen(seiten.browser, seiten.server, { adresse: pathToFileURL(datei).href });
    const geliefert = await Oeffnen(seiten.browser, seiten.server);
    try {
        const vonPlatte = await Ablauf(einzeln.seite);
        assert.deepEqual(vonPlatte, await Ablauf(geliefert.seite));
        assert.equal(vonPlatte.start.titel, Caption("nicht bereit"));
        assert.equal(vonPlatte.ende.titel, Caption("fertig"));
        assert.notEqual(vonPlatte.ende.protokoll.nummern.length, 0);
        assert.match(vonPlatte.hilfe, /cload/);
        for (const s of [einzeln, geliefert]) {
            assert.deepEqual(s.fremde, [], "nothing fetched from elsewhere");
            assert.deepEqual(s.fehler, [], "no script error");
        }
    } finally {
        await einzeln.kontext.close();
        await geliefert.kontext.close();
        rmSync(ordner, { recursive: true });
    }
});

test("zifferkiste.html von der Platte: Aufgabe prüfen in einem Worker aus der Datei selbst", async () => {
    const ordner = mkdtempSync(path.join(tmpdir(), "zk-stick-"));
    const datei = path.join(ordner, "zifferkiste.html");
    copyFileSync(path.join(Seite, "zifferkiste.html"), datei);
    const { seite, kontext, fremde, fehler } = await Oeffnen(seiten.browser, seiten.server, { adresse: pathToFileURL(datei).href });
    try {
        await DateiLaden(seite, path.join(Quellen, "data/Programme/summe.zkp"));
        // A worker, not the page's own thread, checks the cases.
        const worker = [];
        seite.on("workercreated", (w) => worker.push(w.url()));
        await AufgabeWaehlen(seite, path.join(Quellen, "data/Aufgaben/summe.json"));
        const fenster = await Aufgabenfenster(seite);
        assert.equal(fenster.ergebnis, "4 von 4 Fällen bestanden");
        assert.ok(fenster.faelle.every(([, urteil]) => urteil === "bestanden"));
        assert.equal(worker.length, 1);
        assert.match(worker[0], /^blob:/);
        assert.deepEqual(fremde, [], "nothing fetched from elsewhere");
        assert.deepEqual(fehler, [], "no script error");
    } finally {
        await kontext.close();
        rmSync(ordner, { recursive: true });
    }
});

test("Das Zip-Archiv: dieselben Dateien geben dieselben Bytes, sortiert unter dem Ordnernamen", () => {
    const tmp = mkdtempSync(path.join(tmpdir(), "zk-zip-"));
    const ordner = path.join(tmp, "zifferkiste-web");
    mkdirSync(path.join(ordner, "b"), { recursive: true });
    const dateien = ["index.html", "b/x.txt", "a.js"];
    for (const name of dateien) writeFileSync(path.join(ordner, name), `Inhalt von ${name}\n`);
    const packen = (ziel) => {
        execFileSync("python3", [path.join(Quellen, "scripts/zip_ordner.py"), ordner, ziel]);
        return readFileSync(ziel);
    };
    try {
        const erstes = packen(path.join(tmp, "1.zip"));
        // Other file times: the same archive.
        for (const name of dateien) utimesSync(path.join(ordner, name), 1_000_000, 2_000_000);
        assert.ok(erstes.equals(packen(path.join(tmp, "2.zip"))));
        const liste = execFileSync("python3", ["-c",
            "import sys, zipfile; [print(i.filename, i.date_time, oct(i.external_attr >> 16)) for i in zipfile.ZipFile(sys.argv[1]).infolist()]",
            path.join(tmp, "1.zip")], { encoding: "utf8" });
        assert.deepEqual(liste.trim().split("\n"), ["a.js", "b/x.txt", "index.html"].map(
            (n) => `zifferkiste-web/${n} (1980, 1, 1, 0, 0, 0) 0o100644`));
    } finally {
        rmSync(tmp, { recursive: true });
    }
});
