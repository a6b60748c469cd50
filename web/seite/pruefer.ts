// SPDX-License-Identifier: GPL-3.0-or-later
// The task check's own thread (a worker with a module of its own), so that a case that runs
// long never holds up the page: it checks the cases one after the other on the program's
// text and sends each verdict as it comes. The page stops a check by ending the worker.

import { Kiste } from "../kern/kiste.mjs";

declare const ZifferkisteKern: ((optionen: { wasmBinary?: Uint8Array }) => Promise<unknown>) | undefined;
declare function importScripts(...adressen: string[]): void;

// What the page sends: the task's bytes and file name, its number of cases, the program's
// text, and the module's bytes where the worker cannot fetch them (a page from disk).
export interface Auftrag {
    aufgabe: Uint8Array;
    name: string;
    faelle: number;
    text: string;
    kern?: Uint8Array;
}

// What the worker sends: a case's verdict ({"fehler"} for a refused program, which ends the
// check), then the end.
export type Bericht = { fall: number; urteil: Record<string, unknown> } | { fertig: true };

const ort = self as unknown as { onmessage: (e: MessageEvent<Auftrag>) => void; postMessage: (b: Bericht) => void };

ort.onmessage = async ({ data: a }) => {
    // Beside the page the module's script is fetched here; in the single file it came first.
    if (typeof ZifferkisteKern === "undefined") importScripts("zifferkiste_kern.js");
    const modul = await ZifferkisteKern!(a.kern ? { wasmBinary: a.kern } : {});
    const kiste = new Kiste(modul);
    kiste.zeilenSetzen(a.text);
    for (let i = 0; i < a.faelle; ++i) {
        const urteil = kiste.aufgabeFall(a.aufgabe, a.name, i) as Record<string, unknown>;
        ort.postMessage({ fall: i, urteil });
        if ("fehler" in urteil) break;
    }
    ort.postMessage({ fertig: true });
};
