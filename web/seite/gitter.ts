// SPDX-License-Identifier: GPL-3.0-or-later
// The trace grid (SG_Daten): 999 columns and up to ten million rows, of which only the visible
// cells exist in the page; their rows are read from the machine by range at each drawing. It
// scrolls by whole cells, as the window's grid does, follows the newest row while scrolled to
// the end, and shows the header row "C[1]" … once the machine has one.

import type { Kiste } from "../kern/kiste.mjs";

const Spalten = 999;
const Breite = 35;
const Hoehe = 20;
// Browsers cap an element's height; past it the scroll bar stands for rows, not pixels.
const HoechsteHoehe = 8_000_000;

interface Reihe {
    zeile: number;
    werte?: Record<string, number>;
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

export class Gitter {
    private readonly sicht: HTMLElement;
    private readonly platz: HTMLElement;
    private readonly kopfzeile: HTMLElement;
    private readonly reihen: HTMLElement;
    private zeilen = 0; // rows of the grid's model: without the header row
    private kopf = false;
    private folgen = true;
    private eigeneBewegung = false;
    private geplant = false;

    // Zeilentext gives an editor line's text for a row's origin; Klick gets the program line
    // (from 1) of a clicked row.
    constructor(private readonly ort: HTMLElement, private readonly kiste: Kiste,
                private readonly zeilentext: (zeile: number) => string,
                private readonly klick: (programmzeile: number) => void) {
        ort.setAttribute("role", "grid");
        ort.setAttribute("aria-colcount", String(Spalten));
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
            if (!this.eigeneBewegung) this.folgen = ort.scrollTop >= ort.scrollHeight - ort.clientHeight - 1;
            this.eigeneBewegung = false;
            this.planen();
        });
        new ResizeObserver(() => this.planen()).observe(ort);
        this.reihen.addEventListener("click", (e) => {
            const zelle = (e.target as HTMLElement).closest("[data-programmzeile]") as HTMLElement | null;
            const zeile = zelle ? Number(zelle.dataset.programmzeile) : 0;
            if (zeile > 0) this.klick(zeile);
        });
    }

    // The machine's trace has changed: rows added or the grid reset.
    abgleichen() {
        const gesamt = this.kiste.protokollzeilen();
        const kopf = this.kiste.protokoll(0, 0).kopf as boolean;
        const zeilen = gesamt - (kopf ? 1 : 0);
        if (zeilen < this.zeilen || kopf !== this.kopf) this.folgen = true;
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
        const hoehe = this.ort.clientHeight - (this.kopf ? Hoehe : 0);
        return Math.max(1, Math.floor(hoehe / Hoehe));
    }

    // The first row shown, from the scroll position; the last rows fill the view exactly.
    private ersteZeile(): number {
        const bereich = this.ort.scrollHeight - this.ort.clientHeight;
        const rest = Math.max(0, this.zeilen - this.sichtbareZeilen());
        if (bereich <= 0 || rest === 0) return 0;
        return Math.min(rest, Math.round((this.ort.scrollTop / bereich) * rest));
    }

    zeichnen() {
        const o = this.ort;
        const sichtbar = this.sichtbareZeilen();
        const hoehe = (this.kopf ? Hoehe : 0) +
            Math.min(HoechsteHoehe, (this.zeilen - sichtbar) * Hoehe + o.clientHeight);
        this.platz.style.width = `${Spalten * Breite}px`;
        this.platz.style.height = `${Math.max(hoehe, o.clientHeight)}px`;
        o.setAttribute("aria-rowcount", String(this.zeilen + (this.kopf ? 1 : 0)));
        if (this.folgen) {
            const ende = o.scrollHeight - o.clientHeight;
            if (o.scrollTop < ende) {
                this.eigeneBewegung = true;
                o.scrollTop = ende;
            }
        }
        const ersteSpalte = Math.min(Spalten - 1, Math.floor(o.scrollLeft / Breite));
        const spalten = Math.min(Spalten - ersteSpalte, Math.ceil(o.clientWidth / Breite) + 1);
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
                zelle.setAttribute("role", "columnheader");
                zelle.setAttribute("aria-colindex", String(spalte + 1));
                zelle.textContent = `C[${spalte + 1}]`;
            });
        }
        const versatz = this.kopf ? 1 : 0;
        const a: Ausschnitt = anzahl > 0 ? this.kiste.protokoll(erste + versatz, erste + versatz + anzahl)
            : { zeilen: 0, feste: 0, kopf: this.kopf, reihen: [] };
        Fuellen(this.reihen, a.reihen.length, (reihe, r) => {
            const daten = a.reihen[r];
            reihe.setAttribute("role", "row");
            reihe.setAttribute("aria-rowindex", String(daten.zeile + 1));
            const herkunft = this.herkunft(daten);
            Fuellen(reihe, spalten, (zelle, i) => {
                const spalte = ersteSpalte + i;
                const wert = daten.werte?.[String(spalte + 1)];
                zelle.setAttribute("role", "gridcell");
                zelle.setAttribute("aria-colindex", String(spalte + 1));
                // data-row: the trace's row (the header row is row 0); data-col: the cell, from 1.
                zelle.dataset.row = String(daten.zeile);
                zelle.dataset.col = String(spalte + 1);
                zelle.dataset.programmzeile = String(this.kopf ? daten.programmzeile : 0);
                zelle.textContent = wert === undefined ? "" : String(wert);
                // The cell that the row's store changed.
                zelle.classList.toggle("zk-geaendert", this.kopf && daten.spalte === spalte);
                if (herkunft) zelle.title = herkunft;
                else zelle.removeAttribute("title");
            });
        });
    }

    // Where a row came from: "Zeile 9: store 1 – Schritt 9".
    private herkunft(r: Reihe): string {
        if (!this.kopf || r.programmzeile <= 0) return "";
        return `Zeile ${r.programmzeile}: ${this.zeilentext(r.programmzeile).trim()} – Schritt ${r.schritt}`;
    }
}

// Keeps n children, made as divs, and sets each.
function Fuellen(eltern: HTMLElement, n: number, setzen: (kind: HTMLElement, i: number) => void) {
    while (eltern.children.length > n) eltern.lastElementChild!.remove();
    while (eltern.children.length < n) eltern.append(document.createElement("div"));
    for (let i = 0; i < n; i++) setzen(eltern.children[i] as HTMLElement, i);
}
