// SPDX-License-Identifier: GPL-3.0-or-later
// The trace grid (SG_Daten): 999 columns and up to ten million rows, of which only the visible
// cells exist in the page; they are read from the machine by range of rows and of columns at
// each drawing. It scrolls by whole cells, as the window's grid does, follows the newest row
// while scrolled to the end, and shows the header row "C[1]" … once the machine has one. The
// keys move a current cell (announced to screen readers as the grid's active descendant), Shift
// with them, or a drag, selects a block, and Ctrl+C copies it as the window's "Kopieren" does.
// A finger scrolls the grid; a tap makes a cell current and shows its value and its row's
// origin beside it, a long press opens the menu there. The cells' size is the style sheet's
// (larger for fingers); where the style sheet lets them grow, they widen to the widest value
// drawn since the trace began, so that no value is cut.

import type { Kiste } from "../kern/kiste.mjs";
import { Finger, LangerDruck } from "./langdruck";
import { InZwischenablage } from "./zwischenablage";

const Spalten = 999;
// A cell's padding and edge beside its text, in pixels, and one to spare.
const Rand = 6;
// Browsers cap an element's height; past it the scroll bar stands for rows, not pixels.
const HoechsteHoehe = 8_000_000;

// A row as the machine gives it, with the cells of the columns asked for only (-1: empty).
interface Reihe {
    zeile: number;
    werte: Int32Array;
    spalte: number;
    programmzeile: number;
    schritt: number;
}

interface Ausschnitt {
    zeilen: number;
    feste: number;
    kopf: boolean;
    reihen: Reihe[];
}

// A cell's text: empty for -1.
function Wert(w: number | undefined): string {
    return w === undefined || w === -1 ? "" : String(w);
}

// A cell of the grid's model: the row without the header row, the column from 0.
interface Zelle {
    zeile: number;
    spalte: number;
}

interface Block {
    oben: number;
    unten: number;
    links: number;
    rechts: number;
}

export interface GitterWirt {
    // An editor line's text for a row's origin (lines from 1).
    zeilentext: (zeile: number) => string;
    // A click on a row made by a store: its program line (from 1).
    klick: (programmzeile: number) => void;
    // The context menu, to open at this point of the screen.
    menue: (x: number, y: number) => void;
}

export class Gitter {
    private readonly sicht: HTMLElement;
    private readonly platz: HTMLElement;
    private readonly kopfzeile: HTMLElement;
    private readonly reihen: HTMLElement;
    private zeilen = 0; // rows of the grid's model: without the header row
    private kopf = false;
    private folgen = true;
    private eigeneBewegung: number | null = null;
    private geplant = false;
    private aktuell: Zelle | null = null;
    private anker: Zelle | null = null; // the selection's other corner
    // The first row the grid scrolled to itself, at this scroll position: past the browser's
    // cap a pixel stands for more than one row.
    private gesetzt: { oben: number; erste: number } | null = null;
    private ziehen = false;
    // A whole row or column chosen from the menu, in place of the block between the corners.
    private ganz: Block | null = null;
    // The cells' size, from the style sheet; the width grows with the values where it may.
    private breite = 35;
    private hoehe = 20;
    private mindestbreite = 35;
    private wachsen = false;
    private zeichenbreite = 8;
    private laengste = 0; // characters of the widest value drawn since the trace began

    // The mark: the inputs' corner mark, shown over the grid's top right corner.
    // The hint: where a tap shows a cell's value and its row's origin.
    constructor(private readonly ort: HTMLElement, private readonly kiste: Kiste,
                private readonly wirt: GitterWirt, private readonly marke: HTMLElement,
                private readonly hinweis: HTMLElement) {
        ort.setAttribute("role", "grid");
        ort.setAttribute("aria-colcount", String(Spalten));
        ort.setAttribute("aria-multiselectable", "true");
        ort.tabIndex = 0;
        this.platz = document.createElement("div");
        this.platz.className = "zk-platz";
        this.sicht = document.createElement("div");
        this.sicht.className = "zk-sicht";
        this.kopfzeile = document.createElement("div");
        this.kopfzeile.className = "zk-kopf";
        this.reihen = document.createElement("div");
        this.reihen.className = "zk-reihen";
        this.reihen.setAttribute("role", "rowgroup");
        this.sicht.append(this.kopfzeile, this.reihen);
        ort.append(this.sicht, this.platz);
        ort.addEventListener("scroll", () => {
            // Any move the grid did not make itself is the user's: it decides whether the grid
            // goes on following the newest row.
            // A browser may give the grid's move and the user's one after it a single event.
            if (ort.scrollTop !== this.eigeneBewegung) this.folgen = ort.scrollTop >= ort.scrollHeight - ort.clientHeight - 1;
            this.eigeneBewegung = null;
            this.planen();
        });
        this.masseLesen();
        new ResizeObserver(() => {
            this.masseLesen();
            this.planen();
        }).observe(ort);
        matchMedia("(pointer: coarse)").addEventListener("change", () => {
            this.masseLesen();
            this.planen();
        });
        this.reihen.addEventListener("click", (e) => {
            const zelle = (e.target as HTMLElement).closest("[data-programmzeile]") as HTMLElement | null;
            const zeile = zelle ? Number(zelle.dataset.programmzeile) : 0;
            if (Finger()) {
                const z = this.zelleBei(e.target);
                if (z) {
                    this.setzen(z, false);
                    this.hinweisZeigen();
                }
            }
            if (zeile > 0) this.wirt.klick(zeile);
        });
        // Any press ends the hint; a tap on a cell shows the next.
        document.addEventListener("pointerdown", () => this.hinweisVerbergen(), true);
        this.reihen.addEventListener("pointerdown", (e) => {
            // A finger scrolls; its tap and its long press act on the cell.
            if (Finger()) return;
            const z = this.zelleBei(e.target);
            if (!z) return;
            // The right button keeps a block it falls into, for its menu.
            if (e.button === 2 && this.gewaehlt(z)) return;
            if (e.button !== 0 && e.button !== 2) return;
            this.setzen(z, e.button === 0 && e.shiftKey);
            this.ziehen = e.button === 0;
        });
        this.reihen.addEventListener("pointermove", (e) => {
            if (!this.ziehen || !(e.buttons & 1)) return;
            const z = this.zelleBei(document.elementFromPoint(e.clientX, e.clientY));
            if (z) this.setzen(z, true);
        });
        document.addEventListener("pointerup", () => { this.ziehen = false; });
        // The browser's own menu event also comes from a long press (Android's) or the menu key.
        ort.addEventListener("contextmenu", (e) => {
            e.preventDefault();
            this.menueBei(e.target, e.clientX, e.clientY);
        });
        LangerDruck(ort, (x, y) => this.menueBei(document.elementFromPoint(x, y), x, y));
        ort.addEventListener("keydown", (e) => this.taste(e));
        ort.addEventListener("focus", () => {
            // A screen reader wants the cell the keys will move from.
            if (!this.aktuell && this.zeilen > 0) {
                this.aktuell = this.anker = { zeile: this.ersteZeile(), spalte: this.ersteSpalte() };
                this.zeichnen();
            }
        });
    }

    // The menu as a right click opens it: on a cell outside the block that cell becomes current,
    // inside it the block stays.
    private menueBei(ziel: EventTarget | null, x: number, y: number) {
        const z = this.zelleBei(ziel);
        if (z && !this.gewaehlt(z)) this.setzen(z, false);
        this.wirt.menue(x, y);
    }

    private zelleBei(ziel: EventTarget | null): Zelle | null {
        const zelle = (ziel as HTMLElement | null)?.closest?.("[data-row]") as HTMLElement | null;
        if (!zelle || !this.reihen.contains(zelle)) return null;
        return { zeile: Number(zelle.dataset.row) - (this.kopf ? 1 : 0), spalte: Number(zelle.dataset.col) - 1 };
    }

    // The selected block: from the anchor to the current cell.
    private block(): Block | null {
        if (this.ganz) return this.ganz;
        const a = this.aktuell, b = this.anker ?? this.aktuell;
        if (!a || !b) return null;
        return { oben: Math.min(a.zeile, b.zeile), unten: Math.max(a.zeile, b.zeile),
            links: Math.min(a.spalte, b.spalte), rechts: Math.max(a.spalte, b.spalte) };
    }

    private gewaehlt(z: Zelle): boolean {
        const b = this.block();
        return !!b && z.zeile >= b.oben && z.zeile <= b.unten && z.spalte >= b.links && z.spalte <= b.rechts;
    }

    // Makes z the current cell, the anchor staying where it is (erweitern) or moving with it,
    // and scrolls it into view.
    private setzen(z: Zelle, erweitern: boolean) {
        this.aktuell = {
            zeile: Math.max(0, Math.min(this.zeilen - 1, z.zeile)),
            spalte: Math.max(0, Math.min(Spalten - 1, z.spalte)),
        };
        if (!erweitern || !this.anker) this.anker = this.aktuell;
        this.ganz = null;
        this.sichtbarMachen();
        this.zeichnen();
    }

    private taste(e: KeyboardEvent) {
        if ((e.key === "F10" && e.shiftKey && !e.ctrlKey && !e.altKey) || e.key === "ContextMenu") {
            e.preventDefault();
            e.stopPropagation();
            this.menueAmAktuellen();
            return;
        }
        if ((e.ctrlKey && !e.shiftKey && !e.altKey && e.key.toLowerCase() === "c") ||
            (e.ctrlKey && e.key === "Insert")) {
            e.preventDefault();
            void this.kopieren();
            return;
        }
        if (e.altKey || e.metaKey || this.zeilen === 0) return;
        const jetzt = this.aktuell;
        const seite = this.sichtbareZeilen();
        const ziele: Record<string, (z: Zelle) => Zelle> = {
            ArrowUp: (z) => ({ zeile: z.zeile - 1, spalte: z.spalte }),
            ArrowDown: (z) => ({ zeile: z.zeile + 1, spalte: z.spalte }),
            ArrowLeft: (z) => ({ zeile: z.zeile, spalte: z.spalte - 1 }),
            ArrowRight: (z) => ({ zeile: z.zeile, spalte: z.spalte + 1 }),
            PageUp: (z) => ({ zeile: z.zeile - seite, spalte: z.spalte }),
            PageDown: (z) => ({ zeile: z.zeile + seite, spalte: z.spalte }),
            Home: (z) => ({ zeile: e.ctrlKey ? 0 : z.zeile, spalte: 0 }),
            End: (z) => ({ zeile: e.ctrlKey ? this.zeilen - 1 : z.zeile, spalte: Spalten - 1 }),
        };
        const ziel = ziele[e.key];
        if (!ziel) return;
        e.preventDefault();
        // Without a current cell the keys start at the first cell shown.
        this.setzen(jetzt ? ziel(jetzt) : { zeile: this.ersteZeile(), spalte: this.ersteSpalte() },
            e.shiftKey && !!jetzt);
    }

    // The menu from the keyboard or its button: at the current cell, else at the grid's corner.
    menueAmAktuellen() {
        const zelle = this.ort.querySelector<HTMLElement>(".zk-aktuell");
        const r = (zelle ?? this.ort).getBoundingClientRect();
        this.wirt.menue(r.left + (zelle ? r.width / 2 : 0), zelle ? r.bottom : r.top);
    }

    // The selected cells as the window copies them: cells separated by tabs, rows by line
    // breaks, empty cells empty; nothing without a current cell.
    auswahltext(): string {
        const b = this.block();
        if (!b) return "";
        const versatz = this.kopf ? 1 : 0;
        const zeilen: string[] = [];
        // About a million cells at a time.
        const Stapel = Math.max(1, Math.floor(2 ** 20 / (b.rechts - b.links + 6)));
        for (let von = b.oben; von <= b.unten; von += Stapel) {
            const bis = Math.min(b.unten + 1, von + Stapel);
            const a = this.ausschnitt(von + versatz, bis + versatz, b.links, b.rechts + 1);
            for (const r of a.reihen) zeilen.push(Array.from(r.werte, Wert).join("\t"));
        }
        return zeilen.join("\n");
    }

    hatAktuelle(): boolean {
        return !!this.aktuell;
    }

    // The current cell's row, up to its last value (a row holds 999 cells, most of them empty),
    // or its column, all rows: selected as a block, for "Kopieren".
    zeileWaehlen() {
        const a = this.aktuell;
        if (!a) return;
        const werte = this.reihe(a.zeile, 0, Spalten)?.werte ?? new Int32Array();
        let letzte = werte.length - 1;
        while (letzte >= 0 && werte[letzte] === -1) letzte--;
        this.ganz = { oben: a.zeile, unten: a.zeile, links: 0, rechts: Math.max(a.spalte, letzte) };
        this.zeichnen();
    }

    spalteWaehlen() {
        const a = this.aktuell;
        if (!a) return;
        this.ganz = { oben: 0, unten: this.zeilen - 1, links: a.spalte, rechts: a.spalte };
        this.zeichnen();
    }

    // Scrolls to the first row, or to the last, where the grid follows the newest row again.
    zurErstenZeile() {
        this.ort.scrollTop = 0;
    }

    zurLetztenZeile() {
        this.ort.scrollTop = this.ort.scrollHeight;
    }

    // The rows von..bis-1 of the trace with the columns links..rechts-1 only.
    private ausschnitt(von: number, bis: number, links: number, rechts: number): Ausschnitt {
        return this.kiste.protokollAusschnitt(von, bis, links, rechts) as Ausschnitt;
    }

    // A row of the grid's model, as the machine has it, with the columns links..rechts-1.
    private reihe(zeile: number, links: number, rechts: number): Reihe | undefined {
        const versatz = this.kopf ? 1 : 0;
        return this.ausschnitt(zeile + versatz, zeile + versatz + 1, links, rechts).reihen[0];
    }

    // What a mouse learns by hovering, for a finger: the current cell's value and its row's
    // origin, beside the cell (above it, else below), clear of the finger's taps.
    private hinweisZeigen() {
        const a = this.aktuell;
        const zelle = this.reihen.querySelector<HTMLElement>(".zk-aktuell");
        if (!a || !zelle) return;
        const r = this.reihe(a.zeile, a.spalte, a.spalte + 1);
        const wert = Wert(r?.werte[0]);
        const herkunft = r ? this.herkunft(r) : "";
        this.hinweis.textContent = (wert === "" ? `C[${a.spalte + 1}] ist leer` : `C[${a.spalte + 1}] = ${wert}`) +
            (herkunft ? `\n${herkunft}` : "");
        this.hinweis.hidden = false;
        const z = zelle.getBoundingClientRect();
        const h = this.hinweis.getBoundingClientRect();
        const oben = z.top - h.height - 4 >= 0 ? z.top - h.height - 4 : z.bottom + 4;
        const links = Math.max(0, Math.min(z.left, innerWidth - h.width));
        // It stays with the cell when the page scrolls.
        const bezug = (this.hinweis.offsetParent ?? document.documentElement).getBoundingClientRect();
        this.hinweis.style.left = `${links - bezug.left}px`;
        this.hinweis.style.top = `${oben - bezug.top}px`;
    }

    private hinweisVerbergen() {
        if (!this.hinweis.hidden) this.hinweis.hidden = true;
    }

    // "Kopieren": the selected cells onto the clipboard.
    async kopieren() {
        if (!this.aktuell) return;
        await InZwischenablage(this.auswahltext());
    }

    // The inputs' mark: its list ("C[1]=6, C[2]=7") as its tooltip; hidden without inputs.
    eingabenZeigen(liste: string) {
        this.marke.hidden = liste === "";
        const text = liste === "" ? "" : `Eingaben: ${liste}`;
        this.marke.title = text;
        if (text) this.marke.setAttribute("aria-label", text);
        else this.marke.removeAttribute("aria-label");
        this.markePlatzieren();
    }

    // In the top right corner of the cells, below the header row, as the window's mark sits on
    // the grid's viewport.
    private markePlatzieren() {
        if (this.marke.hidden) return;
        const o = this.ort;
        this.marke.style.left = `${o.offsetLeft + o.clientLeft + o.clientWidth - this.marke.offsetWidth}px`;
        this.marke.style.top = `${o.offsetTop + o.clientTop + (this.kopf ? this.hoehe : 0)}px`;
    }

    // Scrolls by whole cells until the current cell is shown.
    private sichtbarMachen() {
        const z = this.aktuell;
        if (!z) return;
        const o = this.ort;
        const erste = this.ersteZeile();
        const sichtbar = this.sichtbareZeilen();
        const rest = Math.max(0, this.zeilen - sichtbar);
        let ziel = erste;
        if (z.zeile < erste) ziel = z.zeile;
        else if (z.zeile >= erste + sichtbar) ziel = z.zeile - sichtbar + 1;
        ziel = Math.max(0, Math.min(rest, ziel));
        if (ziel !== erste) {
            const bereich = o.scrollHeight - o.clientHeight;
            o.scrollTop = rest > 0 ? (ziel / rest) * bereich : 0;
            this.gesetzt = { oben: o.scrollTop, erste: ziel };
            // A move of the user's: it follows the newest row only at the end.
            this.folgen = ziel >= rest;
        }
        const spalten = this.sichtbareSpalten();
        const ersteSpalte = this.ersteSpalte();
        if (z.spalte < ersteSpalte) o.scrollLeft = z.spalte * this.breite;
        else if (z.spalte >= ersteSpalte + spalten) o.scrollLeft = (z.spalte - spalten + 1) * this.breite;
    }

    private sichtbareSpalten(): number {
        return Math.max(1, Math.floor(this.ort.clientWidth / this.breite));
    }

    private ersteSpalte(): number {
        return Math.min(Spalten - 1, Math.floor(this.ort.scrollLeft / this.breite));
    }

    // The cells' size as the style sheet sets it (--zk-breite, --zk-hoehe), whether they may
    // grow (--zk-wachsen), and the widest character of a value in the cells' font.
    private masseLesen() {
        const stil = getComputedStyle(this.ort);
        const px = (name: string, sonst: number) => parseFloat(stil.getPropertyValue(name)) || sonst;
        this.hoehe = px("--zk-hoehe", 20);
        this.mindestbreite = px("--zk-breite", 35);
        this.wachsen = stil.getPropertyValue("--zk-wachsen").trim() === "1";
        const leinwand = document.createElement("canvas").getContext("2d");
        if (leinwand) {
            leinwand.font = `${stil.fontSize} ${stil.fontFamily}`;
            this.zeichenbreite = Math.max(...[..."0123456789-"].map((c) => leinwand.measureText(c).width));
        }
        this.breiteSetzen();
    }

    // The cells' width: the style sheet's, or as wide as the widest value drawn needs; the same
    // columns stay in view. Whether it changed.
    private breiteSetzen(): boolean {
        const breite = this.wachsen ? Math.max(this.mindestbreite, Math.ceil(this.laengste * this.zeichenbreite) + Rand)
            : this.mindestbreite;
        if (breite === this.breite) return false;
        const erste = this.ersteSpalte();
        this.breite = breite;
        if (breite === this.mindestbreite) this.ort.style.removeProperty("--zk-spalte");
        else this.ort.style.setProperty("--zk-spalte", `${breite}px`);
        this.platz.style.width = `${(Spalten - this.sichtbareSpalten()) * breite + this.ort.clientWidth}px`;
        this.ort.scrollLeft = erste * breite;
        return true;
    }

    // The machine's trace has changed: rows added or the grid reset.
    abgleichen() {
        const { zeilen: gesamt, kopf } = this.ausschnitt(0, 0, 0, 0);
        const zeilen = gesamt - (kopf ? 1 : 0);
        if (zeilen < this.zeilen || kopf !== this.kopf) {
            // Reset: the rows the current cell and the selection stood on are gone.
            this.folgen = true;
            this.aktuell = this.anker = this.ganz = null;
            this.gesetzt = null;
            this.hinweisVerbergen();
            this.laengste = 0;
            this.breiteSetzen();
        }
        this.zeilen = zeilen;
        this.kopf = kopf;
        this.planen();
    }

    private planen() {
        if (this.geplant) return;
        this.geplant = true;
        requestAnimationFrame(() => {
            this.geplant = false;
            this.zeichnen();
        });
    }

    private sichtbareZeilen(): number {
        const hoehe = this.ort.clientHeight - (this.kopf ? this.hoehe : 0);
        return Math.max(1, Math.floor(hoehe / this.hoehe));
    }

    // The first row shown, from the scroll position; the last rows fill the view exactly.
    private ersteZeile(): number {
        const bereich = this.ort.scrollHeight - this.ort.clientHeight;
        const rest = Math.max(0, this.zeilen - this.sichtbareZeilen());
        if (bereich <= 0 || rest === 0) return 0;
        if (this.gesetzt && Math.abs(this.ort.scrollTop - this.gesetzt.oben) < 1) return Math.min(rest, this.gesetzt.erste);
        return Math.min(rest, Math.round((this.ort.scrollTop / bereich) * rest));
    }

    zeichnen() {
        const o = this.ort;
        const sichtbar = this.sichtbareZeilen();
        const hoehe = (this.kopf ? this.hoehe : 0) +
            Math.min(HoechsteHoehe, (this.zeilen - sichtbar) * this.hoehe + o.clientHeight);
        // As rows, columns scroll by whole cells: the last ones can be scrolled to the left edge,
        // and the last column is shown whole.
        this.platz.style.width = `${(Spalten - this.sichtbareSpalten()) * this.breite + o.clientWidth}px`;
        this.platz.style.height = `${Math.max(hoehe, o.clientHeight)}px`;
        o.setAttribute("aria-rowcount", String(this.zeilen + (this.kopf ? 1 : 0)));
        if (this.folgen) {
            const ende = o.scrollHeight - o.clientHeight;
            this.gesetzt = null;
            if (o.scrollTop < ende) {
                o.scrollTop = ende;
                this.eigeneBewegung = o.scrollTop;
            }
        }
        const ersteSpalte = this.ersteSpalte();
        const spalten = Math.min(Spalten - ersteSpalte, Math.ceil(o.clientWidth / this.breite) + 1);
        const erste = this.ersteZeile();
        const anzahl = Math.min(this.zeilen - erste, sichtbar + 1);
        this.sicht.style.width = `${o.clientWidth}px`;
        this.sicht.style.height = `${o.clientHeight}px`;

        this.kopfzeile.hidden = !this.kopf;
        if (!this.kopf) {
            this.kopfzeile.removeAttribute("role");
            this.kopfzeile.removeAttribute("aria-rowindex");
            this.kopfzeile.replaceChildren();
        } else {
            this.kopfzeile.setAttribute("role", "row");
            this.kopfzeile.setAttribute("aria-rowindex", "1");
            Fuellen(this.kopfzeile, spalten, (zelle, i) => {
                const spalte = ersteSpalte + i;
                Setzen(zelle, "role", "columnheader");
                Setzen(zelle, "aria-colindex", String(spalte + 1));
                Text(zelle, `C[${spalte + 1}]`);
            });
        }
        const versatz = this.kopf ? 1 : 0;
        const block = this.block();
        const aktuell = this.aktuell;
        let aktiv = "";
        let laengste = 0;
        // Only the cells in view: a row holds 999.
        const a: Ausschnitt = anzahl > 0 ? this.ausschnitt(erste + versatz, erste + versatz + anzahl, ersteSpalte, ersteSpalte + spalten)
            : { zeilen: 0, feste: 0, kopf: this.kopf, reihen: [] };
        Fuellen(this.reihen, a.reihen.length, (reihe, r) => {
            const daten = a.reihen[r];
            Setzen(reihe, "role", "row");
            Setzen(reihe, "aria-rowindex", String(daten.zeile + 1));
            const herkunft = this.herkunft(daten);
            Fuellen(reihe, spalten, (zelle, i) => {
                const spalte = ersteSpalte + i;
                Setzen(zelle, "role", "gridcell");
                Setzen(zelle, "aria-colindex", String(spalte + 1));
                // data-row: the trace's row (the header row is row 0); data-col: the cell, from 1.
                Setzen(zelle, "data-row", String(daten.zeile));
                Setzen(zelle, "data-col", String(spalte + 1));
                Setzen(zelle, "data-programmzeile", String(this.kopf ? daten.programmzeile : 0));
                const text = Wert(daten.werte[i]);
                if (text.length > laengste) laengste = text.length;
                Text(zelle, text);
                // The cell that the row's store changed.
                Klasse(zelle, "zk-geaendert", this.kopf && daten.spalte === spalte);
                const zeile = daten.zeile - versatz;
                const gewaehlt = !!block && zeile >= block.oben && zeile <= block.unten &&
                    spalte >= block.links && spalte <= block.rechts;
                Klasse(zelle, "zk-gewaehlt", gewaehlt);
                Setzen(zelle, "aria-selected", String(gewaehlt));
                const istAktuell = !!aktuell && aktuell.zeile === zeile && aktuell.spalte === spalte;
                Klasse(zelle, "zk-aktuell", istAktuell);
                if (istAktuell) {
                    aktiv = `SG_Daten_${daten.zeile}_${spalte + 1}`;
                    Setzen(zelle, "id", aktiv);
                } else {
                    Setzen(zelle, "id", null);
                }
                Setzen(zelle, "title", herkunft || null);
            });
        });
        if (aktiv) o.setAttribute("aria-activedescendant", aktiv);
        else o.removeAttribute("aria-activedescendant");
        this.markePlatzieren();
        // A wider value than any before: the cells widen, and are drawn again at their new
        // width (once: the values in view then are some of these).
        if (this.wachsen && laengste > this.laengste) {
            this.laengste = laengste;
            if (this.breiteSetzen()) this.zeichnen();
        }
    }

    // Where a row came from: "Zeile 9: store 1 – Schritt 9".
    private herkunft(r: Reihe): string {
        if (!this.kopf || r.programmzeile <= 0) return "";
        return `Zeile ${r.programmzeile}: ${this.wirt.zeilentext(r.programmzeile).trim()} – Schritt ${r.schritt}`;
    }
}

// Keeps n children, made as divs, and sets each.
function Fuellen(eltern: HTMLElement, n: number, setzen: (kind: HTMLElement, i: number) => void) {
    while (eltern.children.length > n) eltern.lastElementChild!.remove();
    while (eltern.children.length < n) eltern.append(document.createElement("div"));
    for (let i = 0; i < n; i++) setzen(eltern.children[i] as HTMLElement, i);
}

// The grid is redrawn while a run goes on: each cell is written only where it changes, since
// every write makes the browser look at the cell again (a thousand cells per drawing).
function Setzen(e: HTMLElement, name: string, wert: string | null) {
    if (e.getAttribute(name) === wert) return;
    if (wert === null) e.removeAttribute(name);
    else e.setAttribute(name, wert);
}

function Text(e: HTMLElement, text: string) {
    if (e.textContent !== text) e.textContent = text;
}

function Klasse(e: HTMLElement, name: string, an: boolean) {
    if (e.classList.contains(name) !== an) e.classList.toggle(name, an);
}
