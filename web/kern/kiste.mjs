// SPDX-License-Identifier: GPL-3.0-or-later
// The C API of zifferkiste_kern.h for JavaScript, in a page or in node: a Kiste is one machine;
// bytes go in as Uint8Array, texts as strings (encoded to UTF-8 here), and JSON comes back
// parsed. The module is the one the factory ZifferkisteKern() resolves to.

const kodierer = new TextEncoder();
const dekodierer = new TextDecoder();

export const Laufende = Object.freeze({
    Laeuft: -1,
    NichtUebergeben: 0,
    SchonAktiv: 1,
    Fertig: 2,
    Abgebrochen: 3,
    Haltepunkt: 4,
    Laufzeitfehler: 5,
    Still: 6,
    Schrittgrenze: 7,
    Stillstand: 8,
});

// A call of the module that failed (memory ran out): its message is German, for the page's
// error box; the machine stays usable.
export class Kernfehler extends Error {
    constructor(meldung) {
        super(meldung);
        this.name = "Kernfehler";
    }
}

export class Kiste {
    constructor(modul) {
        this.m = modul;
        this.k = modul._zk_neu();
        if (!this.k) throw new Error("zk_neu: kein Speicher");
    }

    freigeben() {
        this.m._zk_freigeben(this.k);
        this.k = 0;
    }

    // A call's answer, once the module has said that the call did not fail.
    geprueft(antwort) {
        const zeiger = this.m._zk_fehler(this.k);
        const heap = this.m.HEAPU8;
        if (heap[zeiger] === 0) return antwort;
        const ende = heap.indexOf(0, zeiger);
        throw new Kernfehler(dekodierer.decode(heap.subarray(zeiger, ende)));
    }

    // The bytes of the text at zeiger, as long as the last call said; read before the next.
    bytes(zeiger) {
        this.geprueft();
        const n = this.m._zk_laenge(this.k);
        return this.m.HEAPU8.slice(zeiger, zeiger + n);
    }
    text(zeiger) {
        return dekodierer.decode(this.bytes(zeiger));
    }
    json(zeiger) {
        return JSON.parse(this.text(zeiger));
    }

    // Copies bytes into the module's memory for the length of one call.
    mitBytes(bytes, f) {
        const zeiger = this.m._malloc(Math.max(bytes.length, 1));
        if (!zeiger) throw new Kernfehler("Zu wenig Arbeitsspeicher");
        try {
            this.m.HEAPU8.set(bytes, zeiger);
            return f(zeiger, bytes.length);
        } finally {
            this.m._free(zeiger);
        }
    }
    mitText(text, f) {
        return this.mitBytes(kodierer.encode(text), f);
    }

    laden(bytes) {
        return this.mitBytes(bytes, (p, n) => this.geprueft(this.m._zk_laden(this.k, p, n))) === 1;
    }
    // The largest file "Laden" reads, and the largest task file, in bytes.
    groessteProgrammdatei() {
        return this.m._zk_groesste_programmdatei() >>> 0;
    }
    groessteAufgabendatei() {
        return this.m._zk_groesste_aufgabendatei() >>> 0;
    }
    ladefehler() {
        return this.text(this.m._zk_ladefehler(this.k));
    }
    ladenAbgebrochen() {
        this.geprueft(this.m._zk_laden_abgebrochen(this.k));
    }
    zeilenSetzen(text) {
        this.mitText(text, (p, n) => this.geprueft(this.m._zk_zeilen_setzen(this.k, p, n)));
    }
    zeilen() {
        return this.json(this.m._zk_zeilen(this.k));
    }
    rtf() {
        return this.bytes(this.m._zk_rtf(this.k));
    }
    syntaxhinweis(zeile, nummer) {
        return this.mitText(zeile, (p, n) => this.text(this.m._zk_syntaxhinweis(this.k, p, n, nummer)));
    }

    uebergeben() {
        return this.geprueft(this.m._zk_uebergeben(this.k) === 1);
    }
    schritt() {
        return this.geprueft(this.m._zk_schritt(this.k) === 1);
    }
    schrittZurueck() {
        return this.geprueft(this.m._zk_schritt_zurueck(this.k) === 1);
    }
    zuruecksetzen() {
        this.geprueft(this.m._zk_zuruecksetzen(this.k));
    }
    haltepunkte(zeilen) {
        const bytes = new Uint8Array(Int32Array.from(zeilen).buffer);
        this.mitBytes(bytes, (p) => this.geprueft(this.m._zk_haltepunkte(this.k, p, zeilen.length)));
    }
    // "" when the inputs were taken, else the message for the bad entry (the old ones stay).
    eingabenSetzen(text) {
        return this.mitText(text, (p, n) => this.text(this.m._zk_eingaben_setzen(this.k, p, n)));
    }
    eingaben() {
        return this.json(this.m._zk_eingaben(this.k));
    }
    stillstandSetzen(ja) {
        this.m._zk_stillstand_setzen(this.k, ja ? 1 : 0);
    }

    starten(grenze = -1, bisZeile = 0) {
        return this.geprueft(this.m._zk_starten(this.k, grenze, bisZeile));
    }
    weiter(schritte = -1, millisekunden = 0.25) {
        return this.geprueft(this.m._zk_weiter(this.k, schritte, millisekunden));
    }
    abbrechen() {
        this.m._zk_abbrechen(this.k);
    }
    aktiv() {
        return this.m._zk_aktiv(this.k) === 1;
    }

    akkuText() {
        return this.text(this.m._zk_akku_text(this.k));
    }
    befehlText() {
        return this.text(this.m._zk_befehl_text(this.k));
    }
    status() {
        return this.text(this.m._zk_status(this.k));
    }
    laufzeile() {
        return this.json(this.m._zk_laufzeile(this.k));
    }
    maschine() {
        return this.json(this.m._zk_maschine(this.k));
    }
    meldungen() {
        return this.json(this.m._zk_meldungen(this.k));
    }
    boxen() {
        return this.json(this.m._zk_boxen(this.k));
    }
    stillstand() {
        return this.text(this.m._zk_stillstand(this.k));
    }
    ansage() {
        return this.text(this.m._zk_ansage(this.k));
    }
    haltepunktAnsage(zeile, gesetzt) {
        return this.text(this.m._zk_haltepunkt_ansage(this.k, zeile, gesetzt ? 1 : 0));
    }
    markenbeschreibung() {
        return this.text(this.m._zk_markenbeschreibung(this.k));
    }
    befehlstabelle(bytes) {
        this.mitBytes(bytes, (p, n) => this.geprueft(this.m._zk_befehlstabelle(this.k, p, n)));
    }
    befehlshinweis(wort) {
        return this.mitText(wort, (p, n) => this.text(this.m._zk_befehlshinweis(this.k, p, n)));
    }
    protokollzeilen() {
        return this.m._zk_protokollzeilen(this.k);
    }
    protokoll(von, bis) {
        return this.json(this.m._zk_protokoll(this.k, von, bis));
    }
    csv(trenner = ",", bom = false) {
        return this.bytes(this.m._zk_csv(this.k, trenner.charCodeAt(0), bom ? 1 : 0));
    }
    // json: the task's text or its file's bytes; name: the file, as the messages name it.
    aufgabePruefen(json, name = "") {
        return this.mitAufgabe(json, name, (p, n, q, m) => this.m._zk_aufgabe_pruefen(this.k, p, n, q, m));
    }
    // The same a case at a time: the task with no case checked, then each case's verdict.
    aufgabeLesen(json, name = "") {
        return this.mitAufgabe(json, name, (p, n, q, m) => this.m._zk_aufgabe_lesen(this.k, p, n, q, m));
    }
    aufgabeFall(json, name, fall) {
        return this.mitAufgabe(json, name, (p, n, q, m) => this.m._zk_aufgabe_fall(this.k, p, n, q, m, fall));
    }
    mitAufgabe(json, name, f) {
        const bytes = typeof json === "string" ? kodierer.encode(json) : json;
        return this.mitBytes(bytes, (p, n) => this.mitText(name, (q, m) => this.json(f(p, n, q, m))));
    }

    // -- The trace grid in view, and its CSV a piece at a time --

    // Rows von..bis-1 with the cells of columns spalteVon..spalteBis-1 only: {zeilen, feste,
    // kopf, spalten, reihen: [{zeile, spalte, programmzeile, schritt, werte}]}, werte an
    // Int32Array of the cells asked for, -1 for an empty one.
    protokollAusschnitt(von, bis, spalteVon, spalteBis) {
        const z = new Int32Array(this.bytes(this.m._zk_protokoll_ausschnitt(this.k, von, bis, spalteVon, spalteBis)).buffer);
        // No text (a failed call throws before): an empty grid.
        if (z.length < 5) return { zeilen: 0, feste: 0, kopf: false, spalten: 0, reihen: [] };
        const [zeilen, feste, kopf, anzahl, spalten] = z;
        const reihen = [];
        for (let i = 0, p = 5; i < anzahl; i++, p += 5 + spalten) {
            reihen.push({ zeile: z[p], spalte: z[p + 1], programmzeile: z[p + 2],
                schritt: z[p + 4] * 4294967296 + (z[p + 3] >>> 0), werte: z.subarray(p + 5, p + 5 + spalten) });
        }
        return { zeilen, feste, kopf: kopf === 1, spalten, reihen };
    }
    // The trace as it stands now, as CSV a piece at a time: csvAnfang (false when memory ran
    // out), then csvWeiter until it gives an empty piece; null when memory ran out on the way.
    csvAnfang(trenner = ",", bom = false, groesse = 0) {
        return this.m._zk_csv_anfang(this.k, trenner.charCodeAt(0), bom ? 1 : 0, groesse) === 1;
    }
    csvWeiter() {
        const zeiger = this.m._zk_csv_weiter(this.k);
        return zeiger ? this.bytes(zeiger) : null;
    }
    csvAbbrechen() {
        this.m._zk_csv_abbrechen(this.k);
    }

    // -- A task read once
    // A case of the task aufgabeLesen read last, for about millisekunden (negative: to its
    // end): its verdict, or {laeuft: true} while it goes on (the next call goes on with it).
    aufgabeFallPruefen(fall, millisekunden = -1) {
        return this.json(this.m._zk_aufgabe_fall_pruefen(this.k, fall, millisekunden));
    }
    // Keeps the task as aufgabeLesen does: its number of cases, -1 for a task that cannot be read.
    aufgabeBehalten(json, name = "") {
        const bytes = typeof json === "string" ? kodierer.encode(json) : json;
        return this.mitBytes(bytes, (p, n) => this.mitText(name, (q, m) => this.m._zk_aufgabe_behalten(this.k, p, n, q, m)));
    }
}
