// SPDX-License-Identifier: GPL-3.0-or-later
// The course of a task check on a machine that holds the program's lines: the task is read
// once, then the cases are checked one after the other in slices of about a given time, a
// long case over as many slices as it takes. The worker (pruefer.ts) sends each slice's
// reports as one message; a page without a worker runs a slice per task of its event loop.

import type { Kiste } from "../kern/kiste.mjs";

// What the page sends: the task's bytes and file name, and the program's text.
export interface Auftrag {
    aufgabe: Uint8Array;
    name: string;
    text: string;
}

// A case's verdict as zk_aufgabe_fall_pruefen gives it; "fehler" for a refused program.
export interface Urteil {
    bestanden?: boolean;
    grund?: string;
    fehler?: string;
}

export type Bericht = { fall: number; urteil: Urteil } | { fertig: true };

// The check of a task: each call of the function it gives checks cases for about `ms` and
// gives the reports that came meanwhile, in order (none while a long case goes on): each
// case's verdict, then the end, after the last case or a refused program's first.
export function Pruefung(kiste: Kiste, a: Auftrag): (ms: number) => Bericht[] {
    // The task's cases: none for a task that cannot be read.
    const faelle = kiste.aufgabeBehalten(a.aufgabe, a.name);
    let fall = 0;
    let fertig = fall >= faelle;
    return (ms) => {
        const berichte: Bericht[] = [];
        const ende = performance.now() + ms;
        for (let rest = ms; !fertig && rest > 0; rest = ende - performance.now()) {
            const urteil = kiste.aufgabeFallPruefen(fall, rest) as Urteil & { laeuft?: true };
            if (urteil.laeuft) break;
            berichte.push({ fall: fall++, urteil });
            fertig = urteil.fehler !== undefined || fall >= faelle;
        }
        if (fertig) berichte.push({ fertig: true });
        return berichte;
    };
}

// What the worker hears: first that it is to load its module (with the module's bytes where
// it cannot fetch them, a page from disk), then the task.
export type Nachricht = { laden: true; kern?: Uint8Array } | Auftrag;
