// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the web module against the native runner, in one run: the counting loop and the loop
// that stores every 5th step (those of bench/zkrun_bench.cpp), as native zkrun processes and as
// the module in headless Chromium, which runs them in batches of about a quarter millisecond
// as the window does; and the module's size, plain and gzipped.
// Beside them the same batched run natively (build/bench/stapel_bench), which shows what the
// batches cost on either side. Each browser run follows a shorter one (Aufwaermschritte) to warm
// up, so that V8 has its optimised code: a page that runs a while runs on that.
//   cd web && npm ci && node messung/messung.mjs [NATIVES_ZKRUN] [BUILD_WEB]
// Needs Debian's chromium (bash scripts/pakete.sh web-messung). The page is served on
// 127.0.0.1 only.

import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

import puppeteer from "puppeteer-core";

const hier = path.dirname(fileURLToPath(import.meta.url));
const quellen = path.resolve(hier, "../..");
const zkrun = path.resolve(process.argv[2] ?? path.join(quellen, "build/tools/zkrun"));
const stapelBench = path.join(path.dirname(zkrun), "../bench/stapel_bench");
const webBuild = path.resolve(process.argv[3] ?? path.join(quellen, "build-web"));
const kernJs = path.join(webBuild, "web/zifferkiste_kern.js");
const kernWasm = path.join(webBuild, "web/zifferkiste_kern.wasm");

// The loops of bench/zkrun_bench.cpp.
const Programme = {
    Zaehlschleife: "cload 1\nstore 1\ncload 60000000\njzero 7\nsub 1\ngoto 4\nend\n",
    Speicherschleife:
        "cload 1\nstore 2\ncload 4000000\nstore 1\nload 1\nsub 2\nstore 1\njzero 9\ngoto 5\nend\n",
};
// The warm-up's step limit.
const Aufwaermschritte = 2e7;
const Wiederholungen = 3;
const Grenze = 1e9;

function nativ(name, programm) {
    const ordner = mkdtempSync(path.join(os.tmpdir(), "zk_messung"));
    const datei = path.join(ordner, `${name}.txt`);
    writeFileSync(datei, programm);
    const anfang = process.hrtime.bigint();
    // The store loop ends when the trace is full: a stop, exit code 3.
    const bericht = spawnSync(zkrun, ["--json", "--max-schritte", String(Grenze), datei]).stdout;
    const sekunden = Number(process.hrtime.bigint() - anfang) / 1e9;
    const j = JSON.parse(bericht);
    const stapel = existsSync(stapelBench)
        ? JSON.parse(spawnSync(stapelBench, [datei, String(Grenze)]).stdout)
        : null;
    rmSync(ordner, { recursive: true });
    return { schritte: j.schritte, sekunden, status: j.status, stapel };
}

const Seite = `<!doctype html><meta charset="utf-8"><script src="/zifferkiste_kern.js"></script>
<script type="module">
import { Kiste, Laufende } from "/kiste.mjs";
const modul = await ZifferkisteKern();
// A full run as the page drives it: one batch of about ms per call until it ends.
window.lauf = (programm, grenze, ms) => {
    const k = new Kiste(modul);
    k.zeilenSetzen(programm);
    k.uebergeben();
    const anfang = performance.now();
    let stand = k.starten(grenze);
    let aufrufe = 0;
    while (stand === Laufende.Laeuft) {
        stand = k.weiter(-1, ms);
        ++aufrufe;
    }
    const sekunden = (performance.now() - anfang) / 1000;
    const m = k.maschine();
    k.freigeben();
    return { schritte: m.laufschritte, sekunden, aufrufe, stand };
};
window.bereit = true;
</script>`;

function dienen() {
    const dateien = {
        "/": ["text/html", Buffer.from(Seite)],
        "/zifferkiste_kern.js": ["text/javascript", readFileSync(kernJs)],
        "/zifferkiste_kern.wasm": ["application/wasm", readFileSync(kernWasm)],
        "/kiste.mjs": ["text/javascript", readFileSync(path.join(quellen, "web/kern/kiste.mjs"))],
    };
    const server = http.createServer((anfrage, antwort) => {
        const d = dateien[new URL(anfrage.url, "http://x").pathname];
        antwort.writeHead(d ? 200 : 404, { "Content-Type": d ? d[0] : "text/plain" });
        antwort.end(d ? d[1] : "");
    });
    return new Promise((fertig) => server.listen(0, "127.0.0.1", () => fertig(server)));
}

const rate = (l) => l.schritte / l.sekunden / 1e6;
const zeile = (was, l, mehr = "") =>
    console.log(
        `${was.padEnd(44)} ${String(l.schritte).padStart(10)} Schritte in ${l.sekunden.toFixed(3)} s` +
            ` = ${rate(l).toFixed(1).padStart(6)} Mio./s${mehr}`,
    );

const wasm = readFileSync(kernWasm);
const js = readFileSync(kernJs);
const gz = (b) => zlib.gzipSync(b, { level: 9 }).length;
console.log(`Modul: zifferkiste_kern.wasm ${wasm.length} Bytes (gzip -9: ${gz(wasm)}), ` +
    `zifferkiste_kern.js ${js.length} Bytes (gzip -9: ${gz(js)}); ` +
    `zusammen gzip ${((gz(wasm) + gz(js)) / 1024).toFixed(1)} KiB`);

const server = await dienen();
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu"],
});
try {
    const seite = await browser.newPage();
    seite.on("pageerror", (e) => console.error("Seite:", e.message));
    await seite.goto(`http://127.0.0.1:${server.address().port}/`);
    await seite.waitForFunction("window.bereit === true");
    console.log(`Chromium: ${await browser.version()}`);
    for (const [name, programm] of Object.entries(Programme)) {
        await seite.evaluate((p, g) => window.lauf(p, g, 0), programm, Aufwaermschritte);
        // Each side its best of a few runs, taken in turn: other work on the machine slows
        // single runs, never speeds them up.
        let n = null;
        let w = null;
        for (let i = 0; i < Wiederholungen; ++i) {
            const a = nativ(name, programm);
            // One batch per call (time 0: the first batch only), as the window makes one per
            // event pass; the controller sizes it to about a quarter millisecond.
            const b = await seite.evaluate((p, g) => window.lauf(p, g, 0), programm, Grenze);
            if (!n || a.sekunden < n.sekunden) n = { ...a, stapel: n?.stapel ?? a.stapel };
            if (a.stapel && a.stapel.sekunden < n.stapel.sekunden) n.stapel = a.stapel;
            if (!w || b.sekunden < w.sekunden) w = b;
        }
        zeile(`${name}: zkrun nativ (ganzer Prozess)`, n, ` (${n.status})`);
        if (n.stapel)
            zeile(`${name}: nativ in Stapeln ≈ 0,25 ms`, n.stapel, ` (${n.stapel.aufrufe} Aufrufe)`);
        zeile(`${name}: wasm in Chromium, Stapel ≈ 0,25 ms`, w,
            ` (${w.aufrufe} Aufrufe, Ende ${w.stand})`);
        console.log(`${name}: wasm / zkrun nativ = ${(rate(w) / rate(n)).toFixed(2)}` +
            (n.stapel ? `, wasm / nativ in Stapeln = ${(rate(w) / rate(n.stapel)).toFixed(2)}` : ""));
    }
    // For comparison: a quarter of the counting loop in one call (V8 replaces code only when a
    // function is entered anew).
    const eins = await seite.evaluate(
        (p, g) => window.lauf(p, g, 1e9), Programme.Zaehlschleife.replace("60000000", "15000000"),
        Grenze);
    zeile("Zaehlschleife/4: wasm, ein einziger Aufruf", eins, ` (${eins.aufrufe} Aufruf)`);
} finally {
    await browser.close();
    server.close();
}
