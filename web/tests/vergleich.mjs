// SPDX-License-Identifier: GPL-3.0-or-later
// Native and wasm runners give the same bytes: stdout, stderr and exit code of zkrun and of its
// node build, for every program at hand (the examples, the golden tests' programs, the fuzz
// seeds and findings, the reader's fixtures) and every task file, with the options of the
// reports that teachers read.
//   node vergleich.mjs NATIVES_ZKRUN ZKRUN.js QUELLORDNER

import { spawn } from "node:child_process";
import { readdirSync, statSync } from "node:fs";
import path from "node:path";

const [nativ, wasm, quellen] = process.argv.slice(2);
if (!quellen) {
    console.error("Aufruf: vergleich.mjs NATIVES_ZKRUN ZKRUN.js QUELLORDNER");
    process.exit(2);
}

// Runs not compared, each with its reason; none at present: the code pages are the program's
// own, so both builds convert alike.
const Ausnahmen = new Map([]);

function dateien(ordner) {
    const voll = path.join(quellen, ordner);
    return readdirSync(voll, { withFileTypes: true }).flatMap((e) => {
        const name = path.join(ordner, e.name);
        return e.isDirectory() ? dateien(name) : [name];
    });
}

const programme = [
    "data/Programme",
    "tests/runner/programme",
    "tests/fuzz/saat",
    "tests/fuzz/funde",
    "tests/dateien/fixtures",
].flatMap(dateien);
const aufgaben = programme
    .concat(dateien("data/Aufgaben"), dateien("tests/runner/aufgaben"))
    .filter((d) => d.endsWith(".json") || d.includes("/aufgabe/"));
// The task checks run one example program that reads its inputs, and every task file.
const pruefling = "data/Programme/summe_eingabe.zkp";

const laeufe = [];
for (const p of programme) {
    for (const optionen of [
        ["--json", "--protokoll"],
        ["--csv"],
        ["--stillstand", "--json"],
        ["--zeilen"],
        ["--rtf"],
    ])
        laeufe.push({ datei: p, argumente: [...optionen, p] });
}
for (const a of aufgaben) {
    laeufe.push({ datei: a, argumente: ["--aufgabe", a, pruefling] });
    laeufe.push({ datei: a, argumente: ["--aufgabe", a, "--json", pruefling, ...programme.slice(0, 3)] });
}
for (const a of ["data/Aufgaben/summe.json", "data/Aufgaben/maximum.json"])
    laeufe.push({ datei: a, argumente: ["--aufgabe", a, "--csv", ...programme] });

function ausfuehren(befehl, argumente) {
    return new Promise((fertig) => {
        const kind = spawn(befehl[0], [...befehl.slice(1), ...argumente], { cwd: quellen });
        const aus = [];
        const fehler = [];
        kind.stdout.on("data", (d) => aus.push(d));
        kind.stderr.on("data", (d) => fehler.push(d));
        kind.on("close", (code) =>
            fertig({ code, stdout: Buffer.concat(aus), stderr: Buffer.concat(fehler) }),
        );
    });
}

const nativBefehl = [path.resolve(nativ)];
const wasmBefehl = [process.execPath, "--no-experimental-fetch", path.resolve(wasm)];
let gleich = 0;
let ausgenommen = 0;
const verschieden = [];

async function vergleichen(lauf) {
    const [a, b] = await Promise.all([
        ausfuehren(nativBefehl, lauf.argumente),
        ausfuehren(wasmBefehl, lauf.argumente),
    ]);
    const befund = ["code", "stdout", "stderr"].filter((f) =>
        f === "code" ? a.code !== b.code : !a[f].equals(b[f]),
    );
    const ausnahme = Ausnahmen.get(`${lauf.datei} ${lauf.argumente[0]}`);
    if (ausnahme) {
        ++ausgenommen;
        console.log(`ausgenommen: zkrun ${lauf.argumente.join(" ")} (${ausnahme}; ` +
            `${befund.length ? "verschieden" : "gleich"})`);
        return;
    }
    if (befund.length === 0) {
        ++gleich;
        return;
    }
    verschieden.push(lauf);
    console.log(`VERSCHIEDEN (${befund.join(", ")}): zkrun ${lauf.argumente.join(" ")}`);
    for (const f of befund.filter((f) => f !== "code")) {
        const stelle = [...a[f]].findIndex((x, i) => x !== b[f][i]);
        console.log(`  ${f} ab Byte ${stelle}: nativ ${JSON.stringify(a[f].subarray(stelle, stelle + 80).toString())}`);
        console.log(`  ${" ".repeat(f.length + 9 + String(stelle).length)}wasm  ${JSON.stringify(b[f].subarray(stelle, stelle + 80).toString())}`);
    }
    if (befund.includes("code")) console.log(`  Rückgabewert nativ ${a.code}, wasm ${b.code}`);
}

// Two at a time: the machine has two cores.
const warteschlange = [...laeufe];
await Promise.all(
    [0, 1].map(async () => {
        while (warteschlange.length) await vergleichen(warteschlange.shift());
    }),
);
console.log(`${gleich} passed, ${verschieden.length} failed, ${ausgenommen} skipped`);
process.exit(verschieden.length ? 1 : 0);
