// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's own context menu, as the window's: the editing entries its text field brings
// (with the same names, German texts, keys and enabled states), then the entries the window
// adds for the clicked line. The editing entries act through CodeMirror. A long press by a
// finger or a pen opens it, and the gutter's, as the right click does.

import { redo, redoDepth, selectAll, undo, undoDepth } from "@codemirror/commands";
import type { EditorView } from "@codemirror/view";
import { Meldung } from "./boxen";
import { Zeilenzahl } from "./editor";
import { KontextmenueZeigen, type Eintrag } from "./kontextmenue";
import { LangerDruck } from "./langdruck";
import { EinfuegenMoeglich } from "./zwischenablage";

function Auswahl(view: EditorView): string {
    const s = view.state;
    return s.selection.ranges.filter((r) => !r.empty).map((r) => s.sliceDoc(r.from, r.to)).join(s.lineBreak);
}

// Without the clipboard API (a page from another computer over plain http) the browser's own
// copy and cut still reach the clipboard, through the editor's handlers.
async function Kopieren(view: EditorView, ausschneiden: boolean) {
    if (!navigator.clipboard?.writeText) {
        view.focus();
        document.execCommand(ausschneiden ? "cut" : "copy");
        return;
    }
    await navigator.clipboard.writeText(Auswahl(view));
    if (ausschneiden) Loeschen(view, "delete.cut");
}

function Loeschen(view: EditorView, art = "delete.selection") {
    view.dispatch(view.state.replaceSelection(""), { userEvent: art, scrollIntoView: true });
}

// Why the menu cannot paste: the browser lets a page read the clipboard only over https (or
// from the computer itself); its own paste still works.
export const OhneZwischenablage = "Einfügen über dieses Menü ist hier nicht möglich: Der Browser lässt " +
    "eine Seite ohne sichere Verbindung (https) die Zwischenablage nicht lesen. Fügen Sie mit Strg+V " +
    "oder mit dem Einfügen des Browsers ein (auf dem Tablet: auf den Textcursor tippen).";

async function Einfuegen(view: EditorView) {
    if (!EinfuegenMoeglich()) {
        await Meldung(OhneZwischenablage);
        return;
    }
    const text = await navigator.clipboard.readText();
    view.dispatch(view.state.replaceSelection(text), { userEvent: "input.paste", scrollIntoView: true });
}

// The entries act on the editor, which has the focus again after them.
function Befehl(view: EditorView, f: (view: EditorView) => unknown): () => void {
    return () => {
        view.focus();
        void Promise.resolve(f(view)).catch(() => {
            // The browser refused the clipboard: nothing is changed, as with an empty one.
        });
    };
}

export function Bearbeitungseintraege(view: EditorView): Eintrag[] {
    const s = view.state;
    const markiert = s.selection.ranges.some((r) => !r.empty);
    return [
        { id: "edit-undo", text: "Rückgängig", taste: "Strg+Z", aktiv: undoDepth(s) > 0, befehl: Befehl(view, undo) },
        { id: "edit-redo", text: "Wiederherstellen", taste: "Strg+Y", aktiv: redoDepth(s) > 0, befehl: Befehl(view, redo) },
        "-",
        { id: "edit-cut", text: "Ausschneiden", taste: "Strg+X", aktiv: markiert,
            befehl: Befehl(view, (v) => Kopieren(v, true)) },
        { id: "edit-copy", text: "Kopieren", taste: "Strg+C", aktiv: markiert,
            befehl: Befehl(view, (v) => Kopieren(v, false)) },
        // Whether the clipboard holds text the page learns only by reading it, which asks the
        // user: the entry is always there, and says why where the page may not read it.
        { id: "edit-paste", text: "Einfügen", taste: "Strg+V", aktiv: true,
            befehl: Befehl(view, Einfuegen) },
        { id: "edit-delete", text: "Löschen", aktiv: markiert, befehl: Befehl(view, (v) => Loeschen(v)) },
        "-",
        { id: "select-all", text: "Alles auswählen", taste: "Strg+A", aktiv: s.doc.length > 0,
            befehl: Befehl(view, selectAll) },
    ];
}

// The line (from 0) at a point of the text; below the last line the last.
function ZeileBei(view: EditorView, x: number, y: number): number {
    return view.state.doc.lineAt(view.posAtCoords({ x, y }, false)).number - 1;
}

// A right click in the text opens the menu for the line under the pointer; the text cursor
// stays where it is, as in the window. The gutter has a menu of its own, its right click in
// the editor. A long press by a finger or a pen opens the same menus; the lines the window
// adds are also reached from the button for the text cursor's line (the shown function).
export function EditormenueEinrichten(view: EditorView, zusatz: (zeile: number) => Eintrag[],
    zeilenmenue: (zeile: number, x: number, y: number) => void) {
    const imText = (e: Event) => !(e.target as Element).closest(".cm-gutters");
    const zeigen = (zeile: number, x: number, y: number) =>
        KontextmenueZeigen(x, y, [...Bearbeitungseintraege(view), "-", ...zusatz(zeile)], "Programmeditor");
    // The browser would put the caret where the right button went down.
    view.scrollDOM.addEventListener("mousedown", (e) => {
        if (e.button === 2 && imText(e)) e.preventDefault();
    });
    view.scrollDOM.addEventListener("contextmenu", (e) => {
        if (e.defaultPrevented || !imText(e)) return;
        e.preventDefault();
        zeigen(ZeileBei(view, e.clientX, e.clientY), e.clientX, e.clientY);
    });

    // A browser that selects a word under a long press (iOS) has moved the selection by the
    // time the menu opens: the press leaves it as it was.
    let vorher = view.state.selection;
    view.scrollDOM.addEventListener("pointerdown", (e) => {
        if (e.pointerType !== "mouse") vorher = view.state.selection;
    }, true);
    LangerDruck(view.scrollDOM, (x, y, ziel) => {
        if (!view.state.selection.eq(vorher)) view.dispatch({ selection: vorher });
        if (!ziel.closest(".cm-gutters")) return zeigen(ZeileBei(view, x, y), x, y);
        const zeile = view.state.doc.lineAt(view.lineBlockAtHeight(y - view.documentTop).from).number - 1;
        if (zeile < Zeilenzahl(view.state)) zeilenmenue(zeile, x, y);
    });
    return zeigen;
}
