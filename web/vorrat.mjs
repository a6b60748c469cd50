// SPDX-License-Identifier: GPL-3.0-or-later
// The service worker of the built folder, vorrat.js: the list of the page's files and the
// name of their cache, zifferkiste-VERSION-HASH, the hash over the files' names and bytes, so
// that a rebuild with any file changed is a new worker with a cache of its own.
import { build } from "esbuild";
import { createHash } from "node:crypto";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

export const Worker = "vorrat.js";

// What the page needs: not the source maps, the archive, the single file (for a stick) or the
// worker itself.
export function Seitendateien(ordner) {
    return readdirSync(ordner)
        .filter((n) => !/\.(map|zip)$/.test(n) && n !== "zifferkiste.html" && n !== Worker)
        .sort();
}

export async function VorratSchreiben(ordner, quelle, version) {
    const dateien = Seitendateien(ordner);
    const hash = createHash("sha256");
    for (const d of dateien) hash.update(`${d}\0`).update(readFileSync(join(ordner, d))).update("\0");
    const name = `zifferkiste-${version}-${hash.digest("hex").slice(0, 12)}`;
    await build({
        entryPoints: [quelle],
        bundle: true,
        format: "iife",
        target: "es2020",
        minify: true,
        legalComments: "none",
        define: { ZK_VORRAT: JSON.stringify(name), ZK_DATEIEN: JSON.stringify(dateien) },
        outfile: join(ordner, Worker),
        logLevel: "warning",
    });
    return name;
}
