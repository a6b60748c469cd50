// SPDX-License-Identifier: GPL-3.0-or-later
// The page as one file, zifferkiste.html, made from the built folder's own files: style,
// scripts and icon inline, the machine's module, the task check's worker and the help text as
// base64 for seite/quellen.ts. Opened straight from disk (a USB stick) it fetches nothing.
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

// Replaces the one place of alt in html; a page that changed under it fails the build rather
// than giving a file that fetches.
function ersetzen(html, alt, neu) {
    const stelle = html.indexOf(alt);
    if (stelle < 0 || html.indexOf(alt, stelle + 1) >= 0) throw new Error(`einzeldatei.mjs: ${alt} nicht genau einmal in index.html`);
    return html.slice(0, stelle) + neu + html.slice(stelle + alt.length);
}

// Text inside a <script> or <style> element ends at the first closing tag of its kind.
function inline(text, element) {
    if (text.toLowerCase().includes(`</${element}`)) throw new Error(`einzeldatei.mjs: </${element} im eingebetteten Text`);
    return text;
}

export function EinzeldateiSchreiben(ordner) {
    const lesen = (name) => readFileSync(join(ordner, name));
    const text = (name) => lesen(name).toString("utf8");
    // The source maps stay with the folder.
    const ohneKarte = (name) => text(name).replace(/\n\/\/# sourceMappingURL=\S+\s*$/, "\n");
    const eingebettet = {
        kern: lesen("zifferkiste_kern.wasm").toString("base64"),
        pruefer: Buffer.from(ohneKarte("pruefer.js")).toString("base64"),
        hilfe: lesen("befehlserklaerung.txt").toString("base64"),
        tabelle: lesen("befehle.tsv").toString("base64"),
    };
    const seite = ohneKarte("seite.js");

    let html = text("index.html");
    html = ersetzen(html, 'href="zifferkiste.svg"', `href="data:image/svg+xml;base64,${lesen("zifferkiste.svg").toString("base64")}"`);
    // Only for the served folder: the manifest and the home screen icon for installing it, and
    // the module fetched ahead; a file from disk installs nothing and has its module inside.
    for (const verweis of ['<link rel="manifest" href="zifferkiste.webmanifest">',
        '<link rel="apple-touch-icon" href="zifferkiste-180.png">',
        '<link rel="preload" href="zifferkiste_kern.wasm" as="fetch" type="application/wasm" crossorigin>'])
        html = ersetzen(html, `${verweis}\n`, "");
    html = ersetzen(html, '<link rel="stylesheet" href="seite.css">', `<style>\n${inline(text("seite.css"), "style")}</style>`);
    html = ersetzen(html, '<script src="zifferkiste_kern.js"></script>',
        `<script>var ZK_EINGEBETTET = ${JSON.stringify(eingebettet)};</script>\n<script id="ZK_Kernskript">\n${inline(text("zifferkiste_kern.js"), "script")}</script>`);
    html = ersetzen(html, '<script src="seite.js"></script>', `<script>\n${inline(seite, "script")}</script>`);
    writeFileSync(join(ordner, "zifferkiste.html"), html);
}
