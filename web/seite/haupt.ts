// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a page: its commands, reached by the buttons and the menu alike, each
// doing with the machine what the window's command does, then drawing the views and showing
// the machine's messages in order, as the window's commands end.

import { Kernfehler, Kiste, Laufende } from "../kern/kiste.mjs";
import { AufgabePruefen } from "./aufgabe";
import { Ansage } from "./ansage";
import { CsvHerunterladen } from "./csv";
import { Fehler, Frage, Meldung, Nachricht, Texteingabe } from "./boxen";
import { Ablage } from "./ablage";
import { DateiLesen, DateiWaehlen, Herunterladen, ProgrammUnlesbar, Speichername, ZuGrossesProgramm } from "./dateien";
import { DruckenEinrichten } from "./drucken";
import { Editor } from "./editor";
import { EditormenueEinrichten } from "./editormenue";
import { Gitter } from "./gitter";
import { HilfeZeigen } from "./hilfe";
import { KontextmenueZeigen, type Eintrag } from "./kontextmenue";
import { Grob } from "./langdruck";
import { Laufwirt } from "./lauf";
import { MenueleisteEinrichten } from "./menue";
import { NeueVersionEinrichten } from "./neue_version";
import { Befehlstabelle, Hilfedatei, Kern } from "./quellen";

declare const ZK_VERSION: string;

const Geaendert = "Das Programm wurde geändert. Änderungen speichern?";

function element<T extends HTMLElement>(id: string): T {
    return document.getElementById(id) as T;
}

// The editor's text for the lines the loader read: a line break after each line; a line
// cannot hold a character that would break it.
function Editortext(zeilen: string[]): string {
    return zeilen.map((z) => z.replace(/[\r\n\u2029\ufdd0\ufdd1]/g, "\ufffd") + "\n").join("");
}

// The first lines of a new program, with today's date as the system writes it short
// (dd.mm.yy; put together by hand, since the browser's German date format is loaded on first
// use, which took a good part of the start on a slow CPU).
function Vorlage(): string {
    const d = new Date();
    const zwei = (n: number) => String(n % 100).padStart(2, "0");
    const heute = `${zwei(d.getDate())}.${zwei(d.getMonth() + 1)}.${zwei(d.getFullYear())}`;
    return Editortext([`// erstellt am ${heute}`, "// von :", "", "end"]);
}

async function Starten() {
    const modul = await Kern();
    const kiste = new Kiste(modul);
    const akku = element<HTMLInputElement>("E_Akku");
    const befehl = element("L_Befehl");
    const pause = element<HTMLInputElement>("Scroll_wait");
    let geaendert = false;
    let programmdatei = "";
    const ansage = new Ansage(element("Ansage"));
    const ablage = new Ablage(element("Sicherungshinweis"));

    // The syntax marks follow the text once typing pauses, never on a run's path.
    let syntaxuhr = 0;
    const syntaxPruefen = () => {
        const hinweise = new Map<number, string>();
        editor.zeilen().forEach((zeile, i) => {
            const hinweis = kiste.syntaxhinweis(zeile, i + 1) as string;
            if (hinweis) hinweise.set(i, hinweis);
        });
        editor.syntaxZeigen(hinweise);
        beschreiben();
    };

    // The editor's marks as its description; after a command, never during a fast run.
    const beschreiben = () => editor.beschreibungSetzen(kiste.markenbeschreibung());
    // After a command or a run's end: what it did, and the marks it left.
    const sagen = () => {
        ansage.sagen(kiste.ansage());
        beschreiben();
    };

    const editor = new Editor(element("Editorfeld"), {
        geaendert(text, getippt) {
            // Any edit resets the machine, as the window's editor change does.
            kiste.zeilenSetzen(text);
            clearTimeout(syntaxuhr);
            syntaxuhr = window.setTimeout(syntaxPruefen, 300);
            if (getippt) geaendert = true;
            ablage.merken({ text, geaendert, datei: programmdatei });
            anzeigen();
        },
        haltepunkte: (zeilen) => { kiste.haltepunkte(zeilen); beschreiben(); },
        befehlshinweis: (wort) => kiste.befehlshinweis(wort),
        // The tool bar stays at the top, below the menu bar, on a phone's screen.
        verdeckt: () => {
            const leiste = element("Leiste");
            return getComputedStyle(leiste).position === "sticky" ? leiste.getBoundingClientRect().bottom : 0;
        },
        zeilenmenue: (zeile, x, y) => zusatzmenue(zeile, x, y),
    });

    // The entries the window adds to the editor's menus, for a line from 0, enabled as there.
    function zusatzeintraege(zeile: number): Eintrag[] {
        const programmzeile = zeile >= 0 && zeile < editor.zeilen().length;
        const m = kiste.maschine() as { zustand: string; schritte: number };
        const lauf = kiste.aktiv();
        return [
            { id: "Haltepunkt_umschalten", text: editor.haltepunkt(zeile) ? "Haltepunkt entfernen" : "Haltepunkt setzen",
                taste: "F9", aktiv: programmzeile, befehl: () => {
                    editor.haltepunktUmschalten(zeile);
                    ansage.sagen(kiste.haltepunktAnsage(zeile + 1, editor.haltepunkt(zeile)));
                } },
            { id: "Haltepunkte_entfernen", text: "Alle Haltepunkte entfernen",
                aktiv: editor.hatHaltepunkte(), befehl: () => editor.haltepunkteEntfernen() },
            "-",
            { id: "Bis_hierher", text: "Bis hierher ausführen", taste: "F4", aktiv: programmzeile && !lauf,
                befehl: () => befehlAusfuehren(() => { if (kiste.starten(-1, zeile + 1) === Laufende.Laeuft) wirt.los(); }) },
            { id: "Schritt_zurueck", text: "Schritt zurück", taste: "F7",
                aktiv: !lauf && m.zustand !== "nicht_uebergeben" && m.schritte > 0,
                befehl: () => befehlAusfuehren(() => { kiste.schrittZurueck(); }) },
            "-",
            { id: "Aufgabe_pruefen", text: "Aufgabe prüfen …", aktiv: true,
                befehl: () => befehlAusfuehren(() => AufgabePruefen(kiste, editor.text(),
                    (eingaben) => { kiste.eingabenSetzen(eingaben); eingabenZeigen(); })) },
        ];
    }
    const editormenue = EditormenueEinrichten(editor.view, zusatzeintraege, zusatzmenue);

    function zusatzmenue(zeile: number, x: number, y: number) {
        KontextmenueZeigen(x, y, zusatzeintraege(zeile), "Zeilennummern");
    }

    // On a touch screen a button beside the editor and one beside the gutter open their menus
    // for the text cursor's line, as Shift+F10 does, below the button.
    const unter = (knopf: HTMLElement) => {
        const r = knopf.getBoundingClientRect();
        return [r.left, r.bottom] as const;
    };
    element("BB_Editormenue").addEventListener("click", (e) =>
        editormenue(editor.cursorzeile(), ...unter(e.currentTarget as HTMLElement)));
    element("BB_Zeilenmenue").addEventListener("click", (e) =>
        zusatzmenue(editor.cursorzeile(), ...unter(e.currentTarget as HTMLElement)));

    // Shift+F10 and the menu key in the editor: the line's menu at the text cursor.
    function menueAmCursor() {
        const { x, y } = editor.cursorstelle();
        zusatzmenue(editor.cursorzeile(), x, y);
    }

    // A line's key acts on the text cursor's line, as its entry would there, and only when the
    // entry is enabled.
    function zeilenbefehl(id: string) {
        const e = zusatzeintraege(editor.cursorzeile()).find((x) => x !== "-" && x.id === id);
        if (e && e !== "-" && e.aktiv) e.befehl();
    }
    const gitter = new Gitter(element("SG_Daten"), kiste, {
        zeilentext: (zeile) => editor.zeilen()[zeile - 1] ?? "",
        klick: (zeile) => { if (zeile <= editor.zeilen().length) editor.zeileMarkieren(zeile - 1); },
        menue: (x, y) => KontextmenueZeigen(x, y, gittereintraege(), "Datenspeicher"),
    }, element("Eingabenmarke"), element("Gitterhinweis"));
    element("BB_ErsteZeile").addEventListener("click", () => gitter.zurErstenZeile());
    element("BB_LetzteZeile").addEventListener("click", () => gitter.zurLetztenZeile());
    element("BB_Protokollmenue").addEventListener("click", () => gitter.menueAmAktuellen());

    // The grid's own commands, in its context menu only, as in the window; on a touch screen
    // also a row's and a column's choice, which a mouse makes by dragging.
    function gittereintraege(): Eintrag[] {
        const fuerFinger: Eintrag[] = !Grob() ? [] : [
            "-",
            { id: "Protokoll_zeile", text: "Zeile auswählen", aktiv: gitter.hatAktuelle(), befehl: () => gitter.zeileWaehlen() },
            { id: "Protokoll_spalte", text: "Spalte auswählen", aktiv: gitter.hatAktuelle(), befehl: () => gitter.spalteWaehlen() },
        ];
        return [
            { id: "Protokoll_kopieren", text: "Kopieren", aktiv: true, befehl: () => void gitter.kopieren() },
            { id: "Protokoll_speichern", text: "Protokoll als CSV speichern …", aktiv: true,
                befehl: () => befehlAusfuehren(protokollSpeichern) },
            { id: "Protokoll_eingaben", text: "Eingaben …", aktiv: true, befehl: () => befehlAusfuehren(eingabenFragen) },
            ...fuerFinger,
        ];
    }

    // Named after the program; for a German spreadsheet opened by a double click, which splits
    // only at semicolons and reads UTF-8 only after a byte-order mark.
    function protokollSpeichern() {
        const name = programmdatei ? programmdatei.replace(/\.[^.]*$/, "") + ".csv" : "protokoll.csv";
        return CsvHerunterladen(kiste, name, ";", true);
    }

    // Cell presets that each transfer sets, as zkrun --zelle does; a bad entry keeps the old
    // ones and ends the command with its message.
    async function eingabenFragen() {
        const text = await Texteingabe("Eingaben", "Zellen vor dem Lauf, z. B. 1=6 2=7",
            (kiste.eingaben() as { text: string }).text);
        if (text === null) return;
        const fehler = kiste.eingabenSetzen(text) as string;
        eingabenZeigen();
        if (fehler) throw new Error(fehler);
    }

    function eingabenZeigen() {
        gitter.eingabenZeigen((kiste.eingaben() as { liste: string }).liste);
    }

    // What the displays and the caption show: only a change is written, since a browser may
    // lay out and draw again for a value set to what it was (WebKit does, and sends the
    // caption to its window each time).
    const gezeigt: Record<"akku" | "befehl" | "titel", string | null> = { akku: null, befehl: null, titel: null };
    function textSetzen(art: keyof typeof gezeigt, text: string, setzen: (text: string) => void) {
        if (gezeigt[art] === text) return;
        gezeigt[art] = text;
        setzen(text);
    }

    // During a fast run the views follow about ten times a second, the caption as it changes:
    // redrawing the grid's cells every frame took most of the frame from the machine, the
    // displays and the editor's run mark took WebKit half of each frame, and none of them can
    // be read faster.
    let zuletzt = 0;
    function anzeigen(schnell = false) {
        textSetzen("titel", `Zifferkiste  -- ${kiste.status()} --`, (t) => { document.title = t; });
        const jetzt = performance.now();
        if (schnell && jetzt - zuletzt < 100) return;
        zuletzt = jetzt;
        textSetzen("akku", kiste.akkuText(), (t) => { akku.value = t; });
        textSetzen("befehl", kiste.befehlText(), (t) => { befehl.textContent = t; });
        gitter.abgleichen();
        editor.laufZeigen(kiste.laufzeile());
    }

    // The machine's messages since the last, each in its box, in order.
    // What the command's end shows comes once its boxes are closed, as in the window.
    async function meldungenZeigen() {
        const boxen = kiste.boxen() as { art: string; text: string }[];
        for (const b of boxen) await (b.art === "fehler" ? Fehler(b.text) : Meldung(b.text));
        if (boxen.length) anzeigen();
    }

    // A command: what it does, then the views and the messages it left.
    async function befehlAusfuehren(befehl: () => void | Promise<void>) {
        try {
            await befehl();
        } catch (e) {
            anzeigen();
            await Fehler(String(e instanceof Error ? e.message : e));
        }
        anzeigen();
        sagen();
        await meldungenZeigen();
    }

    const wirt = new Laufwirt(kiste, () => Number(pause.value), anzeigen, () => {
        sagen();
        void meldungenZeigen();
    });
    pause.addEventListener("input", () => wirt.pauseGeaendert());

    function neuerText(text: string) {
        editor.setzen(text);
        geaendert = false;
        ablage.merken({ text, geaendert, datei: programmdatei }, true);
    }

    async function speichern(): Promise<boolean> {
        kiste.zeilenSetzen(editor.text());
        const name = Speichername(programmdatei);
        Herunterladen(name, kiste.rtf(), "application/rtf");
        programmdatei = name;
        geaendert = false;
        ablage.merken({ text: editor.text(), geaendert, datei: programmdatei }, true);
        return true;
    }

    async function aenderungenKlaeren(): Promise<boolean> {
        if (!geaendert) return true;
        switch (await Frage(Geaendert)) {
        case "ja": return speichern();
        case "nein": return true;
        default: return false;
        }
    }

    const befehle: Record<string, () => void> = {
        Code_Neu: () => befehlAusfuehren(async () => {
            if (!(await aenderungenKlaeren())) return;
            kiste.eingabenSetzen("");
            eingabenZeigen();
            programmdatei = "";
            neuerText(Vorlage());
        }),
        Code_laden: () => befehlAusfuehren(async () => {
            if (!(await aenderungenKlaeren())) return;
            const datei = await DateiWaehlen(element<HTMLInputElement>("OD_Prog"));
            if (datei) {
                // The chosen name is current even when reading it fails.
                programmdatei = datei.name;
                // A file that cannot be read ends the command with its message, as a failed load does.
                const bytes = await DateiLesen(datei, kiste.groessteProgrammdatei(), ZuGrossesProgramm,
                    ProgrammUnlesbar(datei.name));
                if (!kiste.laden(bytes)) {
                    // A failed read ends the command here: the text, the machine and the caption stay.
                    anzeigen();
                    await Fehler(kiste.ladefehler());
                    return;
                }
                neuerText(Editortext(kiste.zeilen() as string[]));
            } else {
                kiste.ladenAbgebrochen();
            }
        }),
        Code_speichern: () => befehlAusfuehren(async () => { await speichern(); }),
        Prog_Uebergabe: () => befehlAusfuehren(() => { kiste.uebergeben(); }),
        Prog_ausf_voll: () => befehlAusfuehren(() => {
            if (kiste.starten(-1, 0) === Laufende.Laeuft) wirt.los();
        }),
        Prog_ausf_schritt: () => befehlAusfuehren(() => { kiste.schritt(); }),
        Prog_abbrechen: () => befehlAusfuehren(() => {
            kiste.abbrechen();
            wirt.pauseBeenden();
        }),
        // A page cannot close its tab unless a script opened it: it asks about changes as the
        // window does, ends the run, tries, and otherwise says that the tab may be closed now.
        Beenden: () => befehlAusfuehren(async () => {
            if (!(await aenderungenKlaeren())) return;
            kiste.zuruecksetzen();
            wirt.pauseBeenden();
            geaendert = false;
            ablage.vergessen();
            element<HTMLDialogElement>("F_Hilfe").close();
            window.close();
            element("F_Haupt").hidden = true;
            element("Beendet").hidden = false;
            element("Neustart").focus();
        }),
        Hilfe_Aufruf: () => HilfeZeigen(element<HTMLDialogElement>("F_Hilfe")),
        Info_Aufruf: () => void Nachricht("Info",
            `Zifferkiste\r\r    Version ${ZK_VERSION}   \r\r   Zifferkiste-Team  `),
        BB_drucken: () => window.print(),
    };
    const knoepfe: Record<string, string> = {
        BB_neu: "Code_Neu", BB_Laden: "Code_laden", BB_speichern: "Code_speichern", BB_drucken: "BB_drucken",
        SB_Uebergabe: "Prog_Uebergabe", SB_Run: "Prog_ausf_voll", SB_Schritt: "Prog_ausf_schritt",
        SB_Stop: "Prog_abbrechen", SB_help: "Hilfe_Aufruf", SB_info: "Info_Aufruf",
    };
    for (const [knopf, eintrag] of Object.entries(knoepfe))
        element(knopf).addEventListener("click", () => befehle[eintrag]());
    MenueleisteEinrichten(element("MainMenu1"), befehle);

    // The window's keys: a button's key clicks it, a line's key acts on the cursor's line.
    // Nothing while a box is open, as a modal box takes the keys.
    const tasten: Record<string, () => void> = {
        F1: () => element("SB_help").click(),
        F3: () => element("SB_Uebergabe").click(),
        F5: () => element("SB_Run").click(),
        "Shift+F5": () => element("SB_Stop").click(),
        F8: () => element("SB_Schritt").click(),
        F4: () => zeilenbefehl("Bis_hierher"),
        F7: () => zeilenbefehl("Schritt_zurueck"),
        F9: () => zeilenbefehl("Haltepunkt_umschalten"),
    };
    document.addEventListener("keydown", (e) => {
        if (e.ctrlKey || e.altKey || e.metaKey) return;
        if ((e.key === "F10" && e.shiftKey) || e.key === "ContextMenu") {
            if (!editor.view.hasFocus || document.querySelector("dialog[open]:modal")) return;
            e.preventDefault();
            menueAmCursor();
            return;
        }
        const taste = tasten[(e.shiftKey ? "Shift+" : "") + e.key];
        if (!taste || document.querySelector("dialog[open]:modal") || !element("Beendet").hidden) return;
        e.preventDefault();
        taste();
    });

    element("Neustart").addEventListener("click", () => location.reload());

    const hilfe = element<HTMLDialogElement>("F_Hilfe");
    element("BitBtn1").addEventListener("click", () => hilfe.close());

    DruckenEinrichten(element("Druck"), () => editor.text());

    // A call of the machine that failed outside a command (memory ran out while a view was
    // drawn, in a frame of a run): its message in the error box, one at a time, and a run that
    // was going on ends as an abort does. A command shows its own failure itself.
    let kernfehlerOffen = false;
    const kernfehler = (e: unknown) => {
        if (!(e instanceof Kernfehler)) return false;
        if (kiste.aktiv()) wirt.abbrechenNachFehler();
        if (!kernfehlerOffen) {
            kernfehlerOffen = true;
            void Fehler(e.message).finally(() => { kernfehlerOffen = false; });
        }
        return true;
    };
    window.addEventListener("error", (e) => { if (kernfehler(e.error)) e.preventDefault(); });
    window.addEventListener("unhandledrejection", (e) => { if (kernfehler(e.reason)) e.preventDefault(); });

    // The reload into a new version asks nothing: the kept text brings the program back.
    let neueVersion = false;
    window.addEventListener("beforeunload", (e) => {
        if (!geaendert || neueVersion) return;
        e.preventDefault();
        e.returnValue = "";
    });

    // The help text, read as the window reads it: by the machine's loader, in a machine of its
    // own beside the page's in the same module (a second module would be fetched and compiled
    // again).
    const hilfetext = async () => {
        const leser = new Kiste(modul);
        if (!leser.laden(await Hilfedatei())) throw new Error(leser.ladefehler());
        element<HTMLTextAreaElement>("RE_Hilfe").value = Editortext(leser.zeilen() as string[]);
        leser.freigeben();
    };

    // The hover help's table, the same the window reads.
    const befehlstabelle = async () => kiste.befehlstabelle(await Befehlstabelle());

    const gemerkt = ablage.erinnern();
    if (gemerkt) {
        programmdatei = gemerkt.datei;
        editor.setzen(gemerkt.text);
        geaendert = gemerkt.geaendert;
        ablage.merken({ text: gemerkt.text, geaendert, datei: programmdatei }, true);
    } else {
        neuerText(Vorlage());
    }
    anzeigen();
    document.body.dataset.bereit = "";
    NeueVersionEinrichten(element("NeueVersion"), element("NeuLaden"), () => { neueVersion = true; });
    // Hover help is an addition: without its table the editor has none, and no box.
    await befehlstabelle().catch(() => {});
    await hilfetext().catch((e) => Fehler(String(e instanceof Error ? e.message : e)));
}

void Starten();
