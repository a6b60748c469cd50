// SPDX-License-Identifier: GPL-3.0-or-later
// The task check's own thread (a worker with a module of its own), so that a case that runs
// long never holds up the page: it checks the cases one after the other on the program's
// text and sends the verdicts as they come, those of a slice of a few milliseconds in one
// message, so that a task of many short cases costs the page a message per slice, not per
// case. The page stops a check by ending the worker.

import { Kiste } from "../kern/kiste.mjs";
import { Pruefung, type Bericht, type Nachricht } from "./faelle";

declare const ZifferkisteKern: ((optionen: { wasmBinary?: Uint8Array }) => Promise<unknown>) | undefined;
declare function importScripts(...adressen: string[]): void;

const ort = self as unknown as { onmessage: (e: MessageEvent<Nachricht>) => void; postMessage: (b: Bericht[]) => void };

// A verdict waits at most this long for the page.
const ScheibeMs = 10;

// The module, loaded once the page says so, before it knows the task.
let kiste: Promise<Kiste> | null = null;

function Laden(kern?: Uint8Array): Promise<Kiste> {
    // Beside the page the module's script is fetched here; in the single file it came first.
    if (typeof ZifferkisteKern === "undefined") importScripts("zifferkiste_kern.js");
    return ZifferkisteKern!(kern ? { wasmBinary: kern } : {}).then((modul) => new Kiste(modul));
}

ort.onmessage = async ({ data: n }) => {
    if ("laden" in n) {
        kiste ??= Laden(n.kern);
        return;
    }
    const a = n;
    const k = await (kiste ??= Laden());
    k.zeilenSetzen(a.text);
    const scheibe = Pruefung(k, a);
    for (;;) {
        const berichte = scheibe(ScheibeMs);
        if (berichte.length) ort.postMessage(berichte);
        if (berichte.some((b) => "fertig" in b)) return;
    }
};
