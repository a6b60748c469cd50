// SPDX-License-Identifier: GPL-3.0-or-later
// The program editor (RE_Editor) with its gutter (RE_Zeilen): line numbers, the arrow of the
// line that runs next (filled) and of the one just run (hollow), breakpoints as red dots, and
// the machine's line in the mark's colour, all as the window's editor draws them.

import { EditorState, Facet, RangeSet, RangeValue, StateEffect, StateField, type Extension } from "@codemirror/state";
import { Decoration, EditorView, GutterMarker, gutter, hoverTooltip, keymap, showTooltip, ViewPlugin, type DecorationSet, type Tooltip } from "@codemirror/view";
import { defaultKeymap, history, historyKeymap } from "@codemirror/commands";
import { Finger } from "./langdruck";

// What zk_laufzeile says: lines from 0, -1 for none.
export interface Lauf {
    zeile: number;
    marke: "keine" | "naechste" | "fehler" | "stillstand";
    ausgefuehrt: number;
    hinweis: string;
}

const OhneLauf: Lauf = { zeile: -1, marke: "keine", ausgefuehrt: -1, hinweis: "" };

const laufSetzen = StateEffect.define<Lauf>();
const laufFeld = StateField.define<Lauf>({
    create: () => OhneLauf,
    update(lauf, tr) {
        for (const e of tr.effects) if (e.is(laufSetzen)) return e.value;
        return lauf;
    },
});

// The lines of the program: a final empty line after the last line break is none.
export function Zeilenzahl(state: EditorState): number {
    const d = state.doc;
    return d.line(d.lines).length === 0 ? d.lines - 1 : d.lines;
}

// The line marked for the machine (from 0, -1: none) in a text of n lines; the machine's own
// rule, worked out here on the editor's text, which may be a keystroke ahead of the machine's.
function Markiert(lauf: Lauf, n: number): number {
    if (lauf.marke === "keine" || lauf.zeile < 0) return -1;
    if (lauf.zeile < n) return lauf.zeile;
    // Past the last line only a machine standing still is worth a mark.
    return lauf.marke === "stillstand" && n > 0 ? n - 1 : -1;
}

function MarkierteZeile(state: EditorState): number {
    return Markiert(state.field(laufFeld), Zeilenzahl(state));
}

function AusgefuehrteZeile(state: EditorState): number {
    const zeile = state.field(laufFeld).ausgefuehrt;
    return zeile >= 0 && zeile < Zeilenzahl(state) && zeile !== MarkierteZeile(state) ? zeile : -1;
}

// Why lines keep the program from being transferred, by line from 0: shown once typing pauses.
const syntaxSetzen = StateEffect.define<ReadonlyMap<number, string>>();
const syntaxFeld = StateField.define<ReadonlyMap<number, string>>({
    create: () => new Map(),
    update(hinweise, tr) {
        for (const e of tr.effects) if (e.is(syntaxSetzen)) return e.value;
        return hinweise;
    },
});

// A faulty line is underlined in red; an empty one, having no text, is marked as a line.
const syntaxmarken = EditorView.decorations.compute([syntaxFeld, "doc"], (s): DecorationSet => {
    const teile = [];
    for (const zeile of [...s.field(syntaxFeld).keys()].sort((a, b) => a - b)) {
        if (zeile >= s.doc.lines) continue;
        const z = s.doc.line(zeile + 1);
        teile.push(z.length > 0 ? Decoration.mark({ class: "zk-syntax" }).range(z.from, z.to)
            : Decoration.line({ class: "zk-syntax-leer" }).range(z.from));
    }
    return Decoration.set(teile, true);
});

// A breakpoint sits at its line's start and moves down with the line's text when line breaks
// are inserted in front of it.
class Haltepunkt extends RangeValue {
    override startSide = 1;
    override eq(anderer: RangeValue) { return anderer instanceof Haltepunkt; }
}
const haltepunkt = new Haltepunkt();
const haltepunktUmschalten = StateEffect.define<number>(); // a line's start
const haltepunkteEntfernen = StateEffect.define<null>();
const haltepunkteFeld = StateField.define<RangeSet<Haltepunkt>>({
    create: () => RangeSet.empty,
    update(punkte, tr) {
        punkte = punkte.map(tr.changes);
        for (const e of tr.effects) {
            if (e.is(haltepunkteEntfernen)) punkte = RangeSet.empty;
            if (e.is(haltepunktUmschalten)) {
                let da = false;
                punkte.between(e.value, e.value, () => { da = true; });
                punkte = da ? punkte.update({ filter: (von) => von !== e.value })
                    : punkte.update({ add: [haltepunkt.range(e.value)] });
            }
        }
        return punkte;
    },
});

export function Haltepunkte(state: EditorState): number[] {
    const zeilen = new Set<number>();
    const n = Zeilenzahl(state);
    for (let it = state.field(haltepunkteFeld).iter(); it.value; it.next()) {
        const zeile = state.doc.lineAt(it.from).number;
        if (zeile <= n) zeilen.add(zeile);
    }
    return [...zeilen].sort((a, b) => a - b);
}

const Hinweise = {
    haltepunkt: "Haltepunkt: Ein vollständiger Lauf hält vor dieser Zeile.",
    ausgefuehrt: "Zuletzt ausgeführt: Diese Zeile nennt die Befehlsanzeige.",
};

class Nummer extends GutterMarker {
    constructor(readonly nummer: number, readonly marke: string, readonly ausgefuehrt: boolean,
                readonly halt: boolean, readonly hinweis: string, readonly syntax = "") { super(); }
    override eq(o: Nummer) {
        return o.nummer === this.nummer && o.marke === this.marke && o.ausgefuehrt === this.ausgefuehrt &&
            o.halt === this.halt && o.hinweis === this.hinweis && o.syntax === this.syntax;
    }
    override toDOM() {
        const e = document.createElement("div");
        e.className = "zk-nummer";
        e.dataset.zeile = String(this.nummer);
        if (this.marke !== "keine") e.dataset.marke = this.marke;
        if (this.ausgefuehrt) e.dataset.ausgefuehrt = "";
        if (this.halt) e.dataset.haltepunkt = "";
        if (this.syntax) e.dataset.syntax = "";
        e.textContent = String(this.nummer);
        const teile: string[] = [];
        if (this.halt) teile.push(Hinweise.haltepunkt);
        if (this.marke !== "keine" && this.hinweis) teile.push(this.hinweis.replace(/\r/g, "\n"));
        if (this.ausgefuehrt) teile.push(Hinweise.ausgefuehrt);
        if (this.syntax) teile.push(this.syntax);
        if (teile.length) e.title = teile.join("\n");
        return e;
    }
}

const menueRueckruf = Facet.define<(zeile: number, x: number, y: number) => void,
    (zeile: number, x: number, y: number) => void>({ combine: (werte) => werte[0] ?? (() => {}) });

const zeilenleiste = gutter({
    class: "zk-zeilen",
    lineMarker(view, zeile) {
        const s = view.state;
        const index = s.doc.lineAt(zeile.from).number - 1;
        if (index >= Zeilenzahl(s)) return null;
        let halt = false;
        s.field(haltepunkteFeld).between(zeile.from, zeile.from, () => { halt = true; });
        const markiert = index === MarkierteZeile(s);
        const lauf = s.field(laufFeld);
        return new Nummer(index + 1, markiert ? lauf.marke : "keine", index === AusgefuehrteZeile(s), halt,
            markiert ? lauf.hinweis : "", s.field(syntaxFeld).get(index) ?? "");
    },
    lineMarkerChange: (u) => u.docChanged || u.startState.field(laufFeld) !== u.state.field(laufFeld) ||
        u.startState.field(syntaxFeld) !== u.state.field(syntaxFeld) ||
        u.startState.field(haltepunkteFeld) !== u.state.field(haltepunkteFeld),
    initialSpacer: () => new Nummer(999, "keine", false, false, ""),
    domEventHandlers: {
        mousedown(view, zeile, ereignis) {
            if ((ereignis as MouseEvent).button !== 0) return false;
            umschalten(view, view.state.doc.lineAt(zeile.from).number - 1);
            return true;
        },
        contextmenu(view, zeile, ereignis) {
            const e = ereignis as MouseEvent;
            const index = view.state.doc.lineAt(zeile.from).number - 1;
            if (index >= Zeilenzahl(view.state)) return false;
            e.preventDefault();
            view.state.facet(menueRueckruf)(index, e.clientX, e.clientY);
            return true;
        },
    },
});

// The machine's line in its colour and the line just run with a dotted outline.
const marken = EditorView.decorations.compute([laufFeld, "doc"], (s): DecorationSet => {
    const teile = [];
    const markiert = MarkierteZeile(s);
    const ausgefuehrt = AusgefuehrteZeile(s);
    if (markiert >= 0)
        teile.push(Decoration.line({ class: `zk-marke-${s.field(laufFeld).marke}` }).range(s.doc.line(markiert + 1).from));
    if (ausgefuehrt >= 0)
        teile.push(Decoration.line({ class: "zk-ausgefuehrt" }).range(s.doc.line(ausgefuehrt + 1).from));
    teile.sort((a, b) => a.from - b.from);
    return Decoration.set(teile);
});

// The first word of the line at pos, when pos is on it, with its explanation ("": none).
function Befehlswort(view: EditorView, pos: number, seite: -1 | 1, hinweis: (wort: string) => string) {
    const zeile = view.state.doc.lineAt(pos);
    const wort = /^\S*/.exec(zeile.text)![0];
    const ende = zeile.from + wort.length;
    if (!wort || pos > ende || (pos === ende && seite > 0) || (pos === zeile.from && seite < 0)) return null;
    const text = hinweis(wort);
    return text ? { von: zeile.from, bis: ende, text } : null;
}

function Hinweistooltip(w: { von: number; bis: number; text: string }, klasse = ""): Tooltip {
    return {
        pos: w.von, end: w.bis, above: true,
        create() {
            const dom = document.createElement("div");
            dom.className = "zk-befehlshinweis" + (klasse ? " " + klasse : "");
            dom.setAttribute("role", "tooltip");
            dom.textContent = w.text;
            return { dom };
        },
    };
}

// Resting the pointer on a line's first word shows the explanation of that instruction, as
// the window's hover help does; any other word, and a word that is none, shows nothing.
// A finger taps the word instead: the explanation then stays until the next tap, key or edit,
// above the tapped line (or below it at the top), lets taps through to the text under it and
// never takes the focus.
const tippSetzen = StateEffect.define<Tooltip | null>();
const tippFeld = StateField.define<Tooltip | null>({
    create: () => null,
    update(tipp, tr) {
        for (const e of tr.effects) if (e.is(tippSetzen)) return e.value;
        return tr.docChanged ? null : tipp;
    },
    provide: (f) => showTooltip.from(f),
});

// The tapped word's explanation closes at a tap or a key anywhere on the page.
const tippSchliessen = ViewPlugin.define((view) => {
    const schliessen = () => {
        if (view.state.field(tippFeld)) view.dispatch({ effects: tippSetzen.of(null) });
    };
    document.addEventListener("pointerdown", schliessen, true);
    document.addEventListener("keydown", schliessen, true);
    return {
        destroy() {
            document.removeEventListener("pointerdown", schliessen, true);
            document.removeEventListener("keydown", schliessen, true);
        },
    };
});

function befehlshinweise(hinweis: (wort: string) => string): Extension {
    return [
        hoverTooltip((view, pos, seite) => {
            const w = Finger() ? null : Befehlswort(view, pos, seite, hinweis);
            return w && Hinweistooltip(w);
        }),
        tippFeld, tippSchliessen,
        EditorView.domEventHandlers({
            // After the editor has read the caret the tap put down, which a change now would undo.
            click(e, view) {
                if (!Finger()) return;
                const pos = view.posAndSideAtCoords({ x: e.clientX, y: e.clientY });
                const w = pos && Befehlswort(view, pos.pos, pos.assoc, hinweis);
                if (w) setTimeout(() => view.dispatch({ effects: tippSetzen.of(Hinweistooltip(w, "zk-getippt")) }));
            },
        }),
    ];
}

// Ctrl+G: the text cursor to the machine's line, as the window's editor does.
function zurLaufzeile(view: EditorView): boolean {
    const zeile = MarkierteZeile(view.state);
    if (zeile < 0) return true;
    view.dispatch({ selection: { anchor: view.state.doc.line(zeile + 1).from }, scrollIntoView: true });
    return true;
}

// Only a line of the program can have a breakpoint, not the empty line after a final break.
function umschalten(view: EditorView, index: number) {
    if (index < 0 || index >= Zeilenzahl(view.state)) return;
    view.dispatch({ effects: haltepunktUmschalten.of(view.state.doc.line(index + 1).from) });
}

export interface EditorRueckrufe {
    // Any change of the text, typed or set: the text as the editor holds it.
    geaendert(text: string, getippt: boolean): void;
    haltepunkte(zeilen: number[]): void;
    // The gutter's context menu on a line (from 0).
    zeilenmenue(zeile: number, x: number, y: number): void;
    // The hover help for an instruction's word; "" for none.
    befehlshinweis(wort: string): string;
    // How far bars that stay at the top of the screen cover it (a phone's), in pixels.
    verdeckt(): number;
}

// The editor scrolls the page itself to show its text cursor and knows nothing of bars that
// stay at the top of a phone's screen: once it has scrolled, a cursor left under them is
// brought out below them.
function unterDenLeisten(verdeckt: () => number): Extension {
    let geplant = false;
    return EditorView.updateListener.of((u) => {
        if ((!u.selectionSet && !u.docChanged) || !u.view.hasFocus || geplant) return;
        geplant = true;
        // After the editor's own measuring and scrolling, which comes first in the frame.
        requestAnimationFrame(() => {
            geplant = false;
            const oben = verdeckt();
            if (oben <= 0 || !u.view.hasFocus) return;
            const r = u.view.coordsAtPos(u.view.state.selection.main.head);
            if (r && r.top < oben && r.bottom > 0) window.scrollBy(0, r.top - oben - 4);
        });
    });
}

export class Editor {
    readonly view: EditorView;
    private readonly erweiterungen: Extension[];

    constructor(ort: HTMLElement, private readonly r: EditorRueckrufe) {
        const tasten = keymap.of([{ key: "Ctrl-g", run: zurLaufzeile, preventDefault: true },
            ...defaultKeymap, ...historyKeymap]);
        const erweiterungen: Extension[] = this.erweiterungen = [
            menueRueckruf.of((zeile, x, y) => r.zeilenmenue(zeile, x, y)),
            laufFeld, haltepunkteFeld, syntaxFeld, zeilenleiste, marken, syntaxmarken, history(), tasten,
            befehlshinweise((wort) => r.befehlshinweis(wort)),
            unterDenLeisten(() => r.verdeckt()),
            EditorView.lineWrapping,
            // tabindex: focusable as such for assistive technology, which may not count an editable
            // text as focusable content of the scrolled area around it.
            EditorView.contentAttributes.of({ id: "RE_Editor", "aria-label": "Programmeditor", spellcheck: "false", tabindex: "0" }),
            EditorView.updateListener.of((u) => {
                if (u.docChanged)
                    r.geaendert(u.state.doc.toString(), u.transactions.some((t) => t.isUserEvent("input") ||
                        t.isUserEvent("delete") || t.isUserEvent("undo") || t.isUserEvent("redo") || t.isUserEvent("move")));
                if (u.startState.field(haltepunkteFeld) !== u.state.field(haltepunkteFeld) ||
                    (u.docChanged && Haltepunkte(u.startState).join() !== Haltepunkte(u.state).join()))
                    r.haltepunkte(Haltepunkte(u.state));
            }),
        ];
        this.view = new EditorView({ parent: ort, state: EditorState.create({ doc: "", extensions: erweiterungen }) });
        this.leisteBenennen();
    }

    // A new state draws the gutter anew.
    private leisteBenennen() {
        const leiste = this.view.dom.querySelector(".zk-zeilen") as HTMLElement;
        leiste.id = "RE_Zeilen";
        leiste.setAttribute("aria-label", "Zeilennummern");
    }

    text(): string {
        return this.view.state.doc.toString();
    }

    zeilen(): string[] {
        const s = this.view.state;
        const n = Zeilenzahl(s);
        const zeilen: string[] = [];
        for (let i = 1; i <= n; i++) zeilen.push(s.doc.line(i).text);
        return zeilen;
    }

    // A new text: one change that also clears the undo history; the cursor to the start.
    setzen(text: string) {
        const hatte = Haltepunkte(this.view.state).length > 0;
        this.view.setState(EditorState.create({ doc: text, extensions: this.erweiterungen }));
        this.leisteBenennen();
        this.r.geaendert(text, false);
        // The new text has no breakpoints.
        if (hatte) this.r.haltepunkte([]);
    }

    laufZeigen(lauf: Lauf) {
        const alt = this.view.state.field(laufFeld);
        if (alt.zeile === lauf.zeile && alt.marke === lauf.marke && alt.ausgefuehrt === lauf.ausgefuehrt &&
            alt.hinweis === lauf.hinweis) return;
        const effekte: StateEffect<unknown>[] = [laufSetzen.of(lauf)];
        const markiert = Markiert(lauf, Zeilenzahl(this.view.state));
        // The machine's line stays inside the view, without moving the text cursor.
        if (markiert >= 0) effekte.push(EditorView.scrollIntoView(this.view.state.doc.line(markiert + 1).from, { y: "nearest" }));
        this.view.dispatch({ effects: effekte });
    }

    // The marks as text for assistive technology.
    beschreibungSetzen(text: string) {
        if (text) this.view.contentDOM.setAttribute("aria-description", text);
        else this.view.contentDOM.removeAttribute("aria-description");
    }

    // Where the text cursor is on the screen, for a menu opened by a key.
    cursorstelle(): { x: number; y: number } {
        const r = this.view.coordsAtPos(this.view.state.selection.main.head);
        const rahmen = this.view.contentDOM.getBoundingClientRect();
        return r ? { x: r.left, y: r.bottom } : { x: rahmen.left, y: rahmen.top };
    }

    // The text cursor's line, from 0.
    cursorzeile(): number {
        const s = this.view.state;
        return s.doc.lineAt(s.selection.main.head).number - 1;
    }

    haltepunkt(index: number): boolean {
        return Haltepunkte(this.view.state).includes(index + 1);
    }

    hatHaltepunkte(): boolean {
        return Haltepunkte(this.view.state).length > 0;
    }

    haltepunktUmschalten(index: number) {
        umschalten(this.view, index);
    }

    haltepunkteEntfernen() {
        this.view.dispatch({ effects: haltepunkteEntfernen.of(null) });
    }

    syntaxZeigen(hinweise: ReadonlyMap<number, string>) {
        const alt = this.view.state.field(syntaxFeld);
        if (alt.size === hinweise.size && [...hinweise].every(([z, h]) => alt.get(z) === h)) return;
        this.view.dispatch({ effects: syntaxSetzen.of(hinweise) });
    }

    // A click on a trace row selects the line whose store made it.
    zeileMarkieren(index: number) {
        const s = this.view.state;
        if (index < 0 || index >= s.doc.lines) return;
        const z = s.doc.line(index + 1);
        this.view.dispatch({ selection: { anchor: z.from, head: z.to }, scrollIntoView: true });
    }
}
