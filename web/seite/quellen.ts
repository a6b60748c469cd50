// SPDX-License-Identifier: GPL-3.0-or-later
// Where the machine's module, the task check's worker, the help text and the hover help's
// table come from: beside the page, or, in the single file zifferkiste.html opened from a
// stick, out of the file itself (ZK_EINGEBETTET, base64), since a page from disk may fetch
// nothing.

declare const ZifferkisteKern: (optionen: { wasmBinary?: Uint8Array }) => Promise<unknown>;
declare const ZK_EINGEBETTET: { kern: string; pruefer: string; hilfe: string; tabelle: string } | undefined;

const eingebettet = typeof ZK_EINGEBETTET === "undefined" ? null : ZK_EINGEBETTET;

// The single file: everything is in it, nothing beside it.
export const Eingebettet = eingebettet !== null;

function Bytes(base64: string): Uint8Array {
    const roh = atob(base64);
    const bytes = new Uint8Array(roh.length);
    for (let i = 0; i < roh.length; ++i) bytes[i] = roh.charCodeAt(i);
    return bytes;
}

let kern: Uint8Array | undefined;

// A new instance of the module.
export function Kern(): Promise<unknown> {
    if (!eingebettet) return ZifferkisteKern({});
    kern ??= Bytes(eingebettet.kern);
    return ZifferkisteKern({ wasmBinary: kern });
}

// A worker for a task check, and the module's bytes it is to be sent (none where it fetches
// them itself). The single file's worker is made of the module's script, which is in the page
// already, and the worker's own.
export function Pruefer(): { worker: Worker; kern?: Uint8Array } {
    if (!eingebettet) return { worker: new Worker("pruefer.js") };
    kern ??= Bytes(eingebettet.kern);
    const skript = document.getElementById("ZK_Kernskript")?.textContent ?? "";
    const quelle = new Blob([skript, "\n", new TextDecoder().decode(Bytes(eingebettet.pruefer))], { type: "text/javascript" });
    const adresse = URL.createObjectURL(quelle);
    try {
        return { worker: new Worker(adresse), kern };
    } finally {
        // The worker has its script once it is made.
        setTimeout(() => URL.revokeObjectURL(adresse), 60_000);
    }
}

async function Datei(name: string, eingebettet: string | undefined): Promise<Uint8Array> {
    if (eingebettet !== undefined) return Bytes(eingebettet);
    const antwort = await fetch(name);
    if (!antwort.ok) throw new Error(`${name}: ${antwort.status}`);
    return new Uint8Array(await antwort.arrayBuffer());
}

// The bytes of the help text's file.
export function Hilfedatei(): Promise<Uint8Array> {
    return Datei("befehlserklaerung.txt", eingebettet?.hilfe);
}

// The bytes of the instruction table, befehle.tsv.
export function Befehlstabelle(): Promise<Uint8Array> {
    return Datei("befehle.tsv", eingebettet?.tabelle);
}
