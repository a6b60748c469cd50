// SPDX-License-Identifier: GPL-3.0-or-later
// „Protokoll als CSV speichern …“ for a page: the CSV of a long trace over many cells runs to
// gigabytes, more than one string or buffer of a browser holds. The machine hands it out a
// piece at a time, from a copy of the trace as it stood at the command (a run or an edit
// meanwhile does not change the file); the pieces go into a Blob, which the browser may keep
// outside the page's memory, and the page answers between two pieces. A second command while
// one is still writing drops the first: its file would show an older trace.

import type { Kiste } from "../kern/kiste.mjs";
import { Herunterladen } from "./dateien";

const ZuWenigSpeicher = "Zu wenig Arbeitsspeicher: Das Protokoll wurde nicht als CSV gespeichert";
const BrowserFehler = "Der Browser konnte die CSV-Datei nicht anlegen: Das Protokoll wurde nicht als CSV gespeichert";
// Pieces gathered into a Blob of their own past this many bytes.
const Block = 64 * 2 ** 20;

let laufend = 0; // the latest export; an older one ends when it sees a newer

// Lets the browser handle what came meanwhile (input, drawing, the run's frames), as a task of
// its own without setTimeout's wait of some milliseconds.
function Atmen(): Promise<void> {
    return new Promise((weiter) => {
        const kanal = new MessageChannel();
        kanal.port1.onmessage = () => weiter();
        kanal.port2.postMessage(null);
    });
}

// Downloads the trace as CSV under `name`. Throws with the error box's message when memory
// runs out in the machine or the browser; nothing is downloaded then.
export async function CsvHerunterladen(kiste: Kiste, name: string, trenner: string, bom: boolean) {
    const nummer = ++laufend;
    if (!kiste.csvAnfang(trenner, bom)) throw new Error(ZuWenigSpeicher);
    try {
        const bloecke: Blob[] = [];
        let teile: Uint8Array[] = [];
        let groesse = 0;
        for (;;) {
            await Atmen();
            if (nummer !== laufend) return;
            const stueck = kiste.csvWeiter() as Uint8Array | null;
            if (stueck === null) throw new Error(ZuWenigSpeicher);
            if (stueck.length === 0) break;
            teile.push(stueck);
            groesse += stueck.length;
            if (groesse >= Block) {
                bloecke.push(new Blob(teile as BlobPart[]));
                teile = [];
                groesse = 0;
            }
        }
        Herunterladen(name, new Blob([...bloecke, ...teile] as BlobPart[], { type: "text/csv" }), "text/csv");
    } catch (e) {
        // What the browser refuses (a Blob, a buffer too large) is said in its own words, in
        // English; the box says it in the window's.
        throw new Error(e instanceof Error && e.message === ZuWenigSpeicher ? ZuWenigSpeicher : BrowserFehler);
    } finally {
        if (nummer === laufend) kiste.csvAbbrechen();
    }
}
