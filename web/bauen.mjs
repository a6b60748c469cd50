// SPDX-License-Identifier: GPL-3.0-or-later
// Bundles the page: the TypeScript of seite/ with CodeMirror into one script, beside the page,
// its style, the machine's module, the help text and the icon, in the folder named first; and
// the same page as one file beside them (einzeldatei.mjs). For the installed page: the
// manifest, the icons as PNG (symbole.mjs) and, last, the service worker that keeps the
// folder's files (vorrat.mjs).
// Usage: node bauen.mjs ZIEL MODULORDNER VERSION
import { build } from "esbuild";
import { copyFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { EinzeldateiSchreiben } from "./einzeldatei.mjs";
import { SymboleZeichnen } from "./symbole.mjs";
import { VorratSchreiben } from "./vorrat.mjs";

const [ziel, modul, version] = process.argv.slice(2);
if (!ziel || !modul || !version) {
    console.error("bauen.mjs ZIEL MODULORDNER VERSION");
    process.exit(1);
}
const hier = dirname(fileURLToPath(import.meta.url));
const quellen = join(hier, "..");
mkdirSync(ziel, { recursive: true });
// The page's script, and the task check's worker (seite/pruefer.ts) as a script of its own.
for (const [quelle, datei] of [["haupt.ts", "seite.js"], ["pruefer.ts", "pruefer.js"]]) {
    await build({
        entryPoints: [join(hier, "seite", quelle)],
        bundle: true,
        format: "iife",
        target: "es2020",
        minify: true,
        sourcemap: "linked",
        legalComments: "none",
        // CodeMirror makes a word segmenter as it loads, for a motion the bundle leaves out; with
        // Intl.Segmenter taken as absent, that dead code goes too (it was a third of the
        // script's start on a slow CPU). No code of the page uses Intl.Segmenter.
        define: { ZK_VERSION: JSON.stringify(version), "Intl.Segmenter": "undefined" },
        outfile: join(ziel, datei),
        logLevel: "warning",
    });
}
const kopien = [
    [join(hier, "seite/index.html"), "index.html"],
    [join(hier, "seite/seite.css"), "seite.css"],
    [join(modul, "zifferkiste_kern.js"), "zifferkiste_kern.js"],
    [join(modul, "zifferkiste_kern.wasm"), "zifferkiste_kern.wasm"],
    [join(quellen, "data/befehlserklaerung.txt"), "befehlserklaerung.txt"],
    [join(quellen, "data/befehle.tsv"), "befehle.tsv"],
    [join(quellen, "data/zifferkiste.svg"), "zifferkiste.svg"],
    [join(hier, "seite/zifferkiste.webmanifest"), "zifferkiste.webmanifest"],
];
for (const [von, nach] of kopien) copyFileSync(von, join(ziel, nach));
SymboleZeichnen(join(quellen, "data/zifferkiste.svg"), ziel);
EinzeldateiSchreiben(ziel);
await VorratSchreiben(ziel, join(hier, "seite/vorrat.js"), version);
console.log(`bauen.mjs: ${ziel}`);
