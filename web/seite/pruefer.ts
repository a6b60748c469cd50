// SPDX-License-Identifier: GPL-3.0-or-later
// The task check's own thread (a worker with a module of its own), so that a case that runs
// long never holds up the page: it checks the cases one after the other on the program's
// text and sends each verdict as it comes. The page stops a check by ending the worker.

import { Kiste } from "../kern/kiste.mjs";
import { Faelle, type Auftrag, type Bericht } from "./faelle";

declare const ZifferkisteKern: ((optionen: { wasmBinary?: Uint8Array }) => Promise<unknown>) | undefined;
declare function importScripts(...adressen: string[]): void;

const ort = self as unknown as { onmessage: (e: MessageEvent<Auftrag>) => void; postMessage: (b: Bericht) => void };

ort.onmessage = async ({ data: a }) => {
    // Beside the page the module's script is fetched here; in the single file it came first.
    if (typeof ZifferkisteKern === "undefined") importScripts("zifferkiste_kern.js");
    const modul = await ZifferkisteKern!(a.kern ? { wasmBinary: a.kern } : {});
    const kiste = new Kiste(modul);
    kiste.zeilenSetzen(a.text);
    for (const bericht of Faelle(kiste, a)) ort.postMessage(bericht);
};
