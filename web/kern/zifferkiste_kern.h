/* SPDX-License-Identifier: GPL-3.0-or-later */
#ifndef ZIFFERKISTE_KERN_H
#define ZIFFERKISTE_KERN_H

/* The machine for a web page, as a C API over the same machine, run controller, loader, task
 * check, RTF writer and CSV writer that the window and zkrun use. The calls are the window's
 * commands; the page shows what they return.
 *
 * Texts: every text goes in as UTF-8 bytes with their length (never NUL-terminated only) and
 * comes out as a pointer to bytes that stay valid until the next call on the same machine;
 * zk_laenge gives their length (a text may hold NUL bytes). Lists and records come out as
 * JSON. Counts of steps are doubles: exact up to 2^53, and plain numbers in JavaScript.
 *
 * A full run for a page: zk_starten, then zk_weiter once per frame or timer until it returns
 * an end (not ZK_LAEUFT); commands between two calls (zk_abbrechen, zk_schritt,
 * zk_zuruecksetzen, zk_uebergeben) take effect at the next, as between two event passes of
 * the window's run. */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct zk_kiste zk_kiste;

/* How a full run stands: still running, or its end (the values of TLaufende). */
enum {
    ZK_LAEUFT = -1,
    ZK_NICHT_UEBERGEBEN = 0, /* refused: no transferred program */
    ZK_SCHON_AKTIV = 1,      /* refused: a full run is active already */
    ZK_FERTIG = 2,
    ZK_ABGEBROCHEN = 3,    /* by zk_abbrechen */
    ZK_HALTEPUNKT = 4,     /* before a breakpoint or the line of a "run to here" */
    ZK_LAUFZEITFEHLER = 5, /* a step stopped the program */
    ZK_STILL = 6,          /* the machine was reset under it, or no run is active */
    ZK_SCHRITTGRENZE = 7,
    ZK_STILLSTAND = 8 /* the machine stands still (only with zk_stillstand_setzen) */
};

/* A machine with an empty editor; NULL when memory runs out. */
zk_kiste* zk_neu(void);
void zk_freigeben(zk_kiste* k);

/* The length in bytes of the text the last call returned. */
size_t zk_laenge(const zk_kiste* k);

/* Why the last call failed (memory ran out, or a fault of the module), in German, NUL-
 * terminated; "" when it did not fail. A failed call gives its neutral answer: "" for a text,
 * null for JSON, 0 or ZK_STILL for a number, and the machine stays usable. A
 * full run that runs out of memory ends by itself: at a store the trace cannot take, as at a
 * full trace, with its message; elsewhere as ZK_LAUFZEITFEHLER with a box that says so. */
const char* zk_fehler(const zk_kiste* k);

/* -- The editor's lines -------------------------------------------------------------------- */

/* Loads a program file's bytes as "Laden" does (RTF, else text; at most
 * zk_groesste_programmdatei() bytes): its lines replace the editor's and the machine is reset.
 * 1 when loaded; 0 with the message in zk_ladefehler, the editor unchanged. */
int zk_laden(zk_kiste* k, const unsigned char* bytes, size_t laenge);
/* The largest program file "Laden" reads, in bytes; a page refuses a larger file by its size
 * before reading it, with zk_laden's message for it. */
size_t zk_groesste_programmdatei(void);
/* The message of the last failed load, as the error box shows it. */
const char* zk_ladefehler(zk_kiste* k);
/* "Laden" whose file dialog was cancelled: the machine is reset and the caption reads "nicht
 * bereit"; the editor keeps its lines. */
void zk_laden_abgebrochen(zk_kiste* k);
/* The editor's lines as typed: separated by "\n", a final "\n" adds no line. Resets the
 * machine, as any edit does. */
void zk_zeilen_setzen(zk_kiste* k, const char* text, size_t laenge);
/* The editor's lines: a JSON array of strings. */
const char* zk_zeilen(zk_kiste* k);
/* The RTF document "Speichern" writes for the editor's lines. */
const char* zk_rtf(zk_kiste* k);
/* Why a line (numbered from 1) keeps the program from being transferred; "" when it is
 * fine. */
const char* zk_syntaxhinweis(zk_kiste* k, const char* zeile, size_t laenge, int32_t nummer);

/* -- Commands --------------------------------------------------------------------------------- */

/* "Übergeben": 1 when the program is ready to run; 0 when a line was refused (the messages
 * say why). */
int zk_uebergeben(zk_kiste* k);
/* "Schritt": one step; 0 when there is no transferred program (the message says so). */
int zk_schritt(zk_kiste* k);
/* "Schritt zurück": 1 when a step was undone; not during a full run. */
int zk_schritt_zurueck(zk_kiste* k);
/* Resets the machine: a full run ends at its next zk_weiter. */
void zk_zuruecksetzen(zk_kiste* k);
/* The breakpoints: these lines (from 1) replace the ones set; lines outside 1..999 are
 * ignored. */
void zk_haltepunkte(zk_kiste* k, const int32_t* zeilen, size_t anzahl);
/* "Eingaben …": the dialog's text ("1=6 2=7", separated by blanks) replaces the inputs that
 * each successful zk_uebergeben sets into the cells; an empty text clears them. "" when taken;
 * else the window's message for the first bad entry, and the old inputs stay. */
const char* zk_eingaben_setzen(zk_kiste* k, const char* text, size_t laenge);
/* The inputs in force as JSON: {"text": as the dialog shows them ("1=6 2=7"), "liste": as the
 * grid's mark names them ("C[1]=6, C[2]=7")}. */
const char* zk_eingaben(zk_kiste* k);
/* Whether full runs also end once the machine stands still. */
void zk_stillstand_setzen(zk_kiste* k, int ja);

/* "Vollständig" (bis_zeile 0) or "Bis hierher" (a line from 1), for at most grenze steps
 * (a negative value: no limit). ZK_LAEUFT when the run has begun, else the refusal. */
int zk_starten(zk_kiste* k, double grenze, int32_t bis_zeile);
/* Runs the active run on for at most `schritte` steps (negative: no limit) and, past its first
 * batch of about a quarter millisecond, about `millisekunden`: ZK_LAEUFT while it goes on,
 * else how it ended (ZK_STILL when no run was active). */
int zk_weiter(zk_kiste* k, double schritte, double millisekunden);
/* "Abbrechen": the active run ends at its next zk_weiter. */
void zk_abbrechen(zk_kiste* k);
/* Whether a full run is active. */
int zk_aktiv(const zk_kiste* k);

/* -- What the window shows -------------------------------------------------------------------- */

/* The accumulator field and the instruction display. */
const char* zk_akku_text(zk_kiste* k);
const char* zk_befehl_text(zk_kiste* k);
/* The caption's word: "nicht bereit", "bereit", "arbeitet", "fertig" or "abgebrochen". */
const char* zk_status(zk_kiste* k);
/* The editor's marks as JSON: {"zeile": the marked line from 0 (-1: none), "marke": "keine",
 * "naechste", "fehler" or "stillstand", "ausgefuehrt": the line just executed from 0 (-1:
 * none), "hinweis": the mark's reason}. */
const char* zk_laufzeile(zk_kiste* k);
/* The machine as JSON: {"zustand", "akku", "bz", "schritte" (since the transfer),
 * "laufschritte" (of the latest full run), "zellen": {"n": value} for cells not -1}. */
const char* zk_maschine(zk_kiste* k);
/* The messages the window would show in boxes since the last call, in order, as a JSON array
 * (run-time errors hold CR between their sentences). */
const char* zk_meldungen(zk_kiste* k);
/* The same messages, each with its box, as a JSON array of {"art": "fehler" (the error box,
 * which ends the text with a full stop) or "meldung", "text"}. zk_meldungen and zk_boxen hand
 * out each message once, to whichever is called first. */
const char* zk_boxen(zk_kiste* k);
/* The standing-still verdict's reason since the transfer; "" while there is none. */
const char* zk_stillstand(zk_kiste* k);

/* What a screen reader hears after the last command ("Zeile 1: cload 5, Akku 5", "Fertig nach
 * 6 Schritten, Akku 9", ...), handed out once: "" when there is nothing new to say. Nothing is
 * said while a full run goes on, only at its end. */
const char* zk_ansage(zk_kiste* k);
/* What F9 says when it sets (gesetzt 1) or removes a breakpoint on a line (from 1). */
const char* zk_haltepunkt_ansage(zk_kiste* k, int32_t zeile, int gesetzt);
/* The editor's marks as text, for its description: the machine's line with the mark's reason,
 * the breakpoints, the lines that keep the program from being transferred; "" for none. */
const char* zk_markenbeschreibung(zk_kiste* k);
/* The table of instructions (the text of befehle.tsv) for the hover help; replaces the last. */
void zk_befehlstabelle(zk_kiste* k, const char* text, size_t laenge);
/* The hover help for a mnemonic, whatever its case: "syntax: explanation"; "" for any other
 * word or without a table. */
const char* zk_befehlshinweis(zk_kiste* k, const char* wort, size_t laenge);

/* The trace grid: its row count, and rows von..bis-1 as JSON: {"zeilen", "feste", "kopf",
 * "reihen": [{"zeile", "werte": {"n": value}, "spalte", "programmzeile", "schritt"}]}; the
 * header row (row 0 while "kopf") has no "werte". */
int32_t zk_protokollzeilen(zk_kiste* k);
const char* zk_protokoll(zk_kiste* k, int32_t von, int32_t bis);
/* The trace as CSV, as "Protokoll als CSV speichern" writes it: separated by `trenner`
 * (',', ';' or '\t'), with a byte-order mark if bom; "" when memory runs out (a CSV is never
 * empty). */
const char* zk_csv(zk_kiste* k, char trenner, int bom);

/* -- Tasks ------------------------------------------------------------------------------------ */

/* Checks the editor's lines against a task (its JSON text, from the file `name`, which the
 * messages name) as "Aufgabe prüfen" does: {"titel", "faelle": [...], "bestanden", "fehler"}
 * or, for a task that cannot be read, {"aufgabenfehler": message}. Every case of the task
 * has {"name", "eingaben" (its cells as zk_eingaben_setzen takes them), "liste" (the same as
 * "C[1]=4, C[2]=7"), "max_schritte"}; a case that was checked also {"bestanden", "status",
 * "schritte", "grund"} (none is checked when "fehler" says why the program was refused). */
const char* zk_aufgabe_pruefen(zk_kiste* k, const char* json, size_t laenge, const char* name,
                               size_t namenslaenge);
/* The same check a case at a time, so that a page can show each verdict as it comes and stop
 * between cases (a long case runs in a worker of its own, which the page ends):
 * zk_aufgabe_lesen gives the task as zk_aufgabe_pruefen does, with no case checked (or
 * {"aufgabenfehler"}); zk_aufgabe_fall checks case `fall` (from 0) alone and gives its
 * {"bestanden", "status", "schritte", "grund"}, {"fehler": why the program was refused}, or {}
 * for no such case. */
const char* zk_aufgabe_lesen(zk_kiste* k, const char* json, size_t laenge, const char* name,
                             size_t namenslaenge);
const char* zk_aufgabe_fall(zk_kiste* k, const char* json, size_t laenge, const char* name,
                            size_t namenslaenge, int32_t fall);
/* The largest task file read, in bytes; a larger task is refused with {"aufgabenfehler"}. */
size_t zk_groesste_aufgabendatei(void);

/* -- The trace grid in view, and its CSV a piece at a time ------------------------------------ */

/* What the trace grid shows of rows von..bis-1: only the cells of columns spalte_von..
 * spalte_bis-1 (columns from 0, cell n in column n-1), as 32-bit integers in the machine's
 * byte order (zk_laenge bytes; read them before the next call). First five: the grid's row
 * count, its fixed rows, 1 when row 0 is the header row, the number of rows that follow (n) and
 * of cells in each (m). Then per row five: its number, the column its store changed (-1: not
 * known), the program line of that store (0: not known), its step (low 32 bits, then high 32
 * bits), and its m values, -1 for an empty cell (all -1 in the header row). Ranges beyond the
 * grid are cut to it. Far cheaper than zk_protokoll, which gives all 999 cells of each row. */
const char* zk_protokoll_ausschnitt(zk_kiste* k, int32_t von, int32_t bis, int32_t spalte_von,
                                    int32_t spalte_bis);

/* The trace as CSV, as zk_csv writes it, a piece at a time, for a trace whose CSV is too large
 * to hold whole (a long trace over many cells gives gigabytes). zk_csv_anfang takes the trace
 * as it stands now (a copy: a run or an edit after it does not change the file; an export
 * begun before is dropped) and gives 1, or 0 when memory runs out. Each zk_csv_weiter then
 * hands out the next piece: whole lines, about `groesse` bytes (0: about 1 MiB), the header
 * with the first; an empty text (zk_laenge 0) after the last; NULL when memory ran out, which
 * ends the export (the pieces given so far are not the whole file). zk_csv_abbrechen drops an
 * export before its end. */
int zk_csv_anfang(zk_kiste* k, char trenner, int bom, size_t groesse);
const char* zk_csv_weiter(zk_kiste* k);
void zk_csv_abbrechen(zk_kiste* k);

/* -- A task read once ------------------------------------------------------------------------ */

/* zk_aufgabe_lesen also keeps the task it reads, with the editor's lines as they are then, in
 * place of what it kept before (a task that cannot be read leaves none kept), so that its
 * cases are checked without reading the task or the editor again, in time linear in their
 * number. zk_aufgabe_fall_pruefen checks case `fall` (from 0) of the kept task for about
 * `millisekunden` past its first batch (negative: to its end, which its max_schritte bounds)
 * and gives its verdict as zk_aufgabe_fall does, from the same check; {"laeuft": true} while
 * the case goes on, and the next call for the same case goes on with it where it stopped (a
 * call for another case, or zk_aufgabe_lesen, drops it); {} for no such case or no task
 * kept. */
const char* zk_aufgabe_fall_pruefen(zk_kiste* k, int32_t fall, double millisekunden);
/* Keeps the task as zk_aufgabe_lesen does, for a checker that needs no more of it than its
 * number of cases: that number; -1 when the task cannot be read (none is kept then). */
int32_t zk_aufgabe_behalten(zk_kiste* k, const char* json, size_t laenge, const char* name,
                            size_t namenslaenge);

#ifdef __cplusplus
}
#endif

#endif
