// SPDX-License-Identifier: GPL-3.0-or-later
// The course of a task check, a case at a time, on a machine that holds the program's lines:
// the worker (pruefer.ts) runs it through; a page without a worker takes a report per task.

import type { Kiste } from "../kern/kiste.mjs";

// What the page sends: the task's bytes and file name, its number of cases, the program's
// text, and the module's bytes where the worker cannot fetch them (a page from disk).
export interface Auftrag {
    aufgabe: Uint8Array;
    name: string;
    faelle: number;
    text: string;
    kern?: Uint8Array;
}

// A case's verdict as zk_aufgabe_fall gives it; "fehler" for a refused program.
export interface Urteil {
    bestanden?: boolean;
    grund?: string;
    fehler?: string;
}

export type Bericht = { fall: number; urteil: Urteil } | { fertig: true };

// Each case's verdict, then the end; a refused program ends the check after its first case.
export function* Faelle(kiste: Kiste, a: Auftrag): Generator<Bericht> {
    for (let i = 0; i < a.faelle; ++i) {
        const urteil = kiste.aufgabeFall(a.aufgabe, a.name, i) as Urteil;
        yield { fall: i, urteil };
        if (urteil.fehler !== undefined) break;
    }
    yield { fertig: true };
}
