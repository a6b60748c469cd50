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

    // The bytes of the text at zeiger, as long as the last call said; read before the next.
    bytes(zeiger) {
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
        if (!zeiger) throw new Error("malloc: kein Speicher");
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
        return this.mitBytes(bytes, (p, n) => this.m._zk_laden(this.k, p, n)) === 1;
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
        this.m._zk_laden_abgebrochen(this.k);
    }
    zeilenSetzen(text) {
        this.mitText(text, (p, n) => this.m._zk_zeilen_setzen(this.k, p, n));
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
        return this.m._zk_uebergeben(this.k) === 1;
    }
    schritt() {
        return this.m._zk_schritt(this.k) === 1;
    }
    schrittZurueck() {
        return this.m._zk_schritt_zurueck(this.k) === 1;
    }
    zuruecksetzen() {
        this.m._zk_zuruecksetzen(this.k);
    }
    haltepunkte(zeilen) {
        const bytes = new Uint8Array(Int32Array.from(zeilen).buffer);
        this.mitBytes(bytes, (p) => this.m._zk_haltepunkte(this.k, p, zeilen.length));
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
        return this.m._zk_starten(this.k, grenze, bisZeile);
    }
    weiter(schritte = -1, millisekunden = 0.25) {
        return this.m._zk_weiter(this.k, schritte, millisekunden);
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
        this.mitBytes(bytes, (p, n) => this.m._zk_befehlstabelle(this.k, p, n));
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
}
