// SPDX-License-Identifier: GPL-3.0-or-later
// The installed page's icons, drawn from data/zifferkiste.svg by rsvg-convert (librsvg2-bin):
// the icon as it is, and on the title bar's blue for home screens that cut their own shape
// (maskable, and iOS, which fills transparency with black): there it is shrunk into the middle
// circle of 80 % of the size that every mask keeps.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const Grund = "#2b5fa8";

// The icon on a full square, its drawing (about 38 units from its centre (32, 33) to the far
// corners, the stroke counted) scaled into the circle of radius 25.6 about the middle.
function Maskierbar(svg) {
    const innen = svg.replace(/^[\s\S]*?<svg[^>]*>/, "").replace(/<\/svg>\s*$/, "");
    return `<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<rect width="64" height="64" fill="${Grund}"/>
<g transform="translate(32 32) scale(0.66) translate(-32 -33)">${innen}</g>
</svg>
`;
}

function Zeichnen(svgdatei, groesse, ziel) {
    execFileSync("rsvg-convert", ["-w", String(groesse), "-h", String(groesse), "-o", ziel, svgdatei]);
}

// Writes the PNGs into ordner (the maskable SVG they are drawn from stays out of it): their
// names.
export function SymboleZeichnen(svgdatei, ordner) {
    const tmp = mkdtempSync(join(tmpdir(), "zk-symbole-"));
    const maskierbar = join(tmp, "zifferkiste-maskierbar.svg");
    writeFileSync(maskierbar, Maskierbar(readFileSync(svgdatei, "utf8")));
    const bilder = [
        [svgdatei, 192, "zifferkiste-192.png"],
        [svgdatei, 512, "zifferkiste-512.png"],
        [maskierbar, 192, "zifferkiste-maskierbar-192.png"],
        [maskierbar, 512, "zifferkiste-maskierbar-512.png"],
        [maskierbar, 180, "zifferkiste-180.png"],
    ];
    try {
        for (const [quelle, groesse, name] of bilder) Zeichnen(quelle, groesse, join(ordner, name));
    } finally {
        rmSync(tmp, { recursive: true });
    }
    return bilder.map(([, , name]) => name);
}
