// SPDX-License-Identifier: GPL-3.0-or-later
// The window's message boxes as modal dialogs: the same titles, texts, buttons and default
// button. One box at a time; a box asked for while another is open waits for it.

export type Symbol = "keins" | "fehler" | "frage";
export type Antwort = "ja" | "nein" | "abbrechen" | "ok";

const Knopftexte: Record<Antwort, string> = { ok: "OK", ja: "Ja", nein: "Nein", abbrechen: "Abbrechen" };

// The boxes' caption: the application's name, as the window's boxes carry it.
export const Anwendungstitel = "Zifferkiste";

let kette: Promise<unknown> = Promise.resolve();
let offen = 0;

// Whether a box is open or waiting: a run's next batch waits for it, as the window's run
// waits in the box's own loop.
export function BoxOffen(): boolean {
    return offen > 0;
}

// With a text to edit (eingabe), the box has a line field below its text that Enter confirms.
function Zeigen(titel: string, text: string, symbol: Symbol, knoepfe: Antwort[], vorgabe: Antwort,
                escape: Antwort, eingabe?: { text: string }): Promise<Antwort> {
    offen++;
    const weiter = kette.then(() => new Promise<Antwort>((fertig) => {
        const box = document.getElementById("Box") as HTMLDialogElement;
        const kopf = box.querySelector(".zk-boxtitel") as HTMLElement;
        const zeilen = box.querySelector(".zk-boxtext") as HTMLElement;
        const leiste = box.querySelector(".zk-boxknoepfe") as HTMLElement;
        box.dataset.symbol = symbol;
        kopf.textContent = titel;
        // The machine separates a message's lines by CR alone.
        zeilen.textContent = text.replace(/\r\n?/g, "\n");
        const feld = box.querySelector(".zk-boxeingabe") as HTMLInputElement;
        feld.hidden = eingabe === undefined;
        feld.value = eingabe?.text ?? "";
        // The answer is given at once, within the click or key that gave it: what follows it
        // (a file dialog after "Nein") then still runs in the user's gesture, which some
        // browsers require.
        let beantwortet = false;
        const antworten = (a: Antwort) => {
            if (beantwortet) return;
            beantwortet = true;
            feld.removeEventListener("keydown", enter);
            box.removeEventListener("close", geschlossen);
            if (eingabe) eingabe.text = feld.value;
            fertig(a);
            if (box.open) box.close();
        };
        const enter = (e: KeyboardEvent) => {
            if (e.key !== "Enter") return;
            e.preventDefault();
            antworten(vorgabe);
        };
        if (eingabe) feld.addEventListener("keydown", enter);
        leiste.replaceChildren();
        for (const k of knoepfe) {
            const b = document.createElement("button");
            b.type = "button";
            b.textContent = Knopftexte[k];
            b.dataset.antwort = k;
            b.addEventListener("click", () => antworten(k));
            leiste.append(b);
            if (k === vorgabe) b.autofocus = true;
        }
        // The close event of a box answered by a click comes a task later, when the next box
        // may be open already: only a dialog that is closed by then was closed by Escape.
        const geschlossen = () => { if (!box.open) antworten(escape); };
        box.addEventListener("close", geschlossen);
        box.showModal();
        if (eingabe) {
            feld.focus();
            feld.select();
        } else {
            (leiste.querySelector(`[data-antwort="${vorgabe}"]`) as HTMLButtonElement).focus();
        }
    }));
    kette = weiter.finally(() => { offen--; });
    return weiter;
}

// IDialoge::Meldung: no symbol, OK.
export function Meldung(text: string): Promise<void> {
    return Zeigen(Anwendungstitel, text, "keins", ["ok"], "ok", "ok").then(() => undefined);
}

// IDialoge::Nachricht: a title of its own.
export function Nachricht(titel: string, text: string): Promise<void> {
    return Zeigen(titel, text, "keins", ["ok"], "ok", "ok").then(() => undefined);
}

// An error's message ends with a full stop in its box, unless it ends with a sign already.
export function Fehlertext(meldung: string): string {
    if (meldung === "" || meldung.charCodeAt(meldung.length - 1) <= 0x2e) return meldung;
    return meldung + ".";
}

// IDialoge::Fehler with Fehlertext, as the window shows an error: the critical symbol, OK.
export function Fehler(meldung: string): Promise<void> {
    return Zeigen(Anwendungstitel, Fehlertext(meldung), "fehler", ["ok"], "ok", "ok").then(() => undefined);
}

// IDialoge::Frage: Ja, Nein, Abbrechen; Ja is the default, Escape cancels.
export function Frage(text: string): Promise<"ja" | "nein" | "abbrechen"> {
    return Zeigen(Anwendungstitel, text, "frage", ["ja", "nein", "abbrechen"], "ja", "abbrechen") as
        Promise<"ja" | "nein" | "abbrechen">;
}

// IDialoge::Text, a line of text to enter: the text when confirmed with OK, null when cancelled.
export async function Texteingabe(titel: string, beschriftung: string, vorgabe: string): Promise<string | null> {
    const eingabe = { text: vorgabe };
    const antwort = await Zeigen(titel, beschriftung, "keins", ["ok", "abbrechen"], "ok", "abbrechen", eingabe);
    return antwort === "ok" ? eingabe.text : null;
}
