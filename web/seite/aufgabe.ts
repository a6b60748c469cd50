// SPDX-License-Identifier: GPL-3.0-or-later
// "Aufgabe prüfen …": a task file chosen from disk, checked by the machine's task library on
// the editor's lines, and the window F_Aufgabe as a modal dialog: one row per case, the
// summary, "Prüfung abbrechen" and "Fall übernehmen", which makes a case's cells the inputs.
// The cases run in a worker of their own (pruefer.ts), each on a machine of its own, so that a
// long case never holds up the page and the page's machine is untouched; each verdict shows
// as its case ends. Stopping the check, or closing the dialog, ends the worker.

import type { Kiste } from "../kern/kiste.mjs";
import { Fehler } from "./boxen";
import { AufgabeUnlesbar, DateiLesen, DateiWaehlen, ZuGrosseAufgabe } from "./dateien";
import { Pruefung, type Auftrag, type Bericht, type Nachricht, type Urteil } from "./faelle";
import { Pruefer } from "./quellen";

// A case as zk_aufgabe_lesen gives it.
interface Fall {
    name: string;
    eingaben: string;
    liste: string;
    max_schritte: number;
}

interface Aufgabe {
    titel: string;
    faelle: Fall[];
}

// "3 von 4 Fällen bestanden".
function Zusammenfassung(bestanden: number, faelle: number): string {
    return `${bestanden} von ${faelle} ${faelle === 1 ? "Fall" : "Fällen"} bestanden`;
}

function Grenze(fall: Fall): string {
    return `höchstens ${fall.max_schritte} Schritte`;
}

function Uebernahmetext(fall: Fall): string {
    return `Übernommen: ${fall.name} – ${fall.liste ? `Eingaben ${fall.liste}` : "keine Eingaben"}, ${Grenze(fall)}`;
}

function Element<K extends keyof HTMLElementTagNameMap>(tag: K, eigenschaften: Partial<HTMLElementTagNameMap[K]> = {},
                                                        ...kinder: (Node | string)[]): HTMLElementTagNameMap[K] {
    const e = Object.assign(document.createElement(tag), eigenschaften);
    e.append(...kinder);
    return e;
}

// Rows to a group of the table's body.
const Gruppe = 100;

// The dialog and the file input, made once: they are the page's only while a task is checked.
let fenster: { dialog: HTMLDialogElement; wahl: HTMLInputElement } | null = null;

function Fenster() {
    if (fenster) return fenster;
    const wahl = Element("input", { type: "file", id: "OD_Aufgabe", accept: ".json", hidden: true });
    wahl.setAttribute("aria-label", "Aufgabe (*.json)");
    const dialog = Element("dialog", { id: "F_Aufgabe" });
    dialog.setAttribute("aria-labelledby", "Aufgabentitel");
    document.body.append(wahl, dialog);
    fenster = { dialog, wahl };
    return fenster;
}

// The dialog for one check, every row "wird geprüft …"; the inputs go to `uebernehmen`.
// The caller fills in the verdicts and the end; `beenden` is what stops the check.
function Zeigen(p: Aufgabe, uebernehmen: (eingaben: string) => void, beenden: () => void) {
    const { dialog } = Fenster();
    const titel = Element("h2", { id: "Aufgabentitel", className: "zk-boxtitel" }, `Aufgabe prüfen – ${p.titel}`);
    const tabelle = Element("table", { id: "SG_Faelle" },
        Element("thead", {}, Element("tr", {}, Element("th", { scope: "col" }, "Fall"),
            Element("th", { scope: "col" }, "Ergebnis"))));
    // A grid of rows to choose from, read-only, as the window's table.
    tabelle.setAttribute("role", "grid");
    tabelle.setAttribute("aria-readonly", "true");
    tabelle.setAttribute("aria-labelledby", "Aufgabentitel");
    // Laid out as blocks (seite.css), the table's parts say what they are themselves.
    const rolle = <E extends Element>(e: E, r: string) => (e.setAttribute("role", r), e);
    tabelle.querySelectorAll("thead, thead tr, th").forEach((e) =>
        rolle(e, e.tagName === "THEAD" ? "rowgroup" : e.tagName === "TR" ? "row" : "columnheader"));
    const ergebnis = Element("p", { id: "L_Ergebnis" }, "Die Fälle werden geprüft …");
    // Polite: each verdict and the end are heard as they come.
    ergebnis.setAttribute("role", "status");
    const abbrechen = Element("button", { type: "button", id: "BB_Abbrechen" }, "Prüfung abbrechen");
    const fallKnopf = Element("button", { type: "button", id: "BB_Fall", disabled: true }, "Fall übernehmen");
    const schliessen = Element("button", { type: "button", id: "BB_Schliessen" }, "Schließen");
    const fallText = Element("p", { id: "L_Fall" });
    fallText.setAttribute("role", "status");

    let gewaehlt = -1;
    const reihen = p.faelle.map((fall, i) => {
        const name = rolle(Element("td", { title: Grenze(fall) + (fall.liste ? `; Eingaben: ${fall.liste}` : "") }, fall.name), "gridcell");
        const reihe = rolle(Element("tr", { tabIndex: i === 0 ? 0 : -1 }, name,
            rolle(Element("td", {}, "wird geprüft …"), "gridcell")), "row");
        reihe.dataset.fall = String(i);
        reihe.setAttribute("aria-selected", "false");
        return reihe;
    });
    // The rows in groups, each laid out only while it is seen (seite.css): a task of many
    // cases then costs each frame its groups, not its rows.
    for (let i = 0; i < reihen.length; i += Gruppe) tabelle.append(rolle(Element("tbody", {}, ...reihen.slice(i, i + Gruppe)), "rowgroup"));
    // The rows' events, for all groups; the header's row is none of them.
    const reiheVon = (e: Event) => {
        const reihe = (e.target as Element).closest("tr");
        return reihe?.dataset.fall === undefined ? null : reihe;
    };

    const waehlen = (i: number) => {
        if (i < 0 || i >= reihen.length) return;
        gewaehlt = i;
        reihen.forEach((r, j) => {
            r.setAttribute("aria-selected", String(j === i));
            r.tabIndex = j === i ? 0 : -1;
        });
        reihen[i].focus();
        fallKnopf.disabled = false;
    };
    const uebernehmenKlick = () => {
        const fall = p.faelle[gewaehlt];
        if (!fall) return;
        uebernehmen(fall.eingaben);
        fallText.textContent = Uebernahmetext(fall);
    };
    tabelle.addEventListener("click", (e) => {
        const reihe = reiheVon(e);
        if (reihe) waehlen(Number(reihe.dataset.fall));
    });
    tabelle.addEventListener("dblclick", (e) => {
        const reihe = reiheVon(e);
        if (!reihe) return;
        waehlen(Number(reihe.dataset.fall));
        uebernehmenKlick();
    });
    // The arrows move the choice, Enter takes it over as the double click does.
    tabelle.addEventListener("keydown", (e) => {
        const reihe = reiheVon(e);
        if (!reihe) return;
        const jetzt = Number(reihe.dataset.fall);
        if (e.key === "ArrowDown") waehlen(Math.min(jetzt + 1, reihen.length - 1));
        else if (e.key === "ArrowUp") waehlen(Math.max(jetzt - 1, 0));
        else if (e.key === " ") waehlen(jetzt);
        else if (e.key === "Enter") {
            waehlen(jetzt);
            uebernehmenKlick();
        } else return;
        e.preventDefault();
    });
    fallKnopf.addEventListener("click", uebernehmenKlick);
    abbrechen.addEventListener("click", beenden);
    schliessen.addEventListener("click", () => dialog.close());
    // However the dialog closes (Schließen, Escape), the check ends with it.
    dialog.addEventListener("close", beenden, { once: true });

    dialog.replaceChildren(titel, Element("div", { className: "zk-aufgabe" },
        Element("div", { className: "zk-faelle" }, tabelle),
        Element("div", { className: "zk-aufgabenleiste" }, ergebnis, abbrechen, fallKnopf, schliessen), fallText));
    delete dialog.dataset.geprueft;
    dialog.showModal();
    (reihen[0] ?? schliessen).focus();

    const urteilSetzen = (i: number, text: string, art: string) => {
        const zelle = reihen[i].cells[1];
        zelle.textContent = text;
        zelle.title = text;
        reihen[i].dataset.urteil = art;
    };
    return {
        // A case's verdict; a refused program fails every case for the same reason.
        fall(i: number, u: Urteil) {
            if (u.fehler !== undefined) reihen.forEach((_, j) => urteilSetzen(j, u.fehler!, "nicht"));
            else urteilSetzen(i, u.bestanden ? "bestanden" : u.grund ?? "", u.bestanden ? "bestanden" : "nicht");
        },
        // The end, stopped or not: the cases not checked say so, then the summary.
        ende(bestanden: number, abgebrochen: boolean) {
            reihen.forEach((r, j) => { if (!r.dataset.urteil) urteilSetzen(j, "nicht geprüft", "offen"); });
            ergebnis.textContent = Zusammenfassung(bestanden, reihen.length) + (abgebrochen ? " – Prüfung abgebrochen" : "");
            // A disabled button keeps no focus: it goes on to the rows.
            if (document.activeElement === abbrechen) (reihen[Math.max(gewaehlt, 0)] ?? schliessen).focus();
            abbrechen.disabled = true;
            dialog.dataset.geprueft = "";
        },
    };
}

// What checks the cases: a worker, or where the browser makes none (some do not for a page
// from disk), the page's own module, in slices of a few milliseconds, each a task of the
// page's event loop, so that the page stays usable, each verdict still shows as it comes and a
// stop takes effect between slices, within a long case too.
interface Pruefstelle {
    onmessage: ((e: MessageEvent<Bericht[]>) => void) | null;
    onerror: ((e: ErrorEvent) => void) | null;
    postMessage(n: Nachricht): void;
    terminate(): void;
}

// The page's slice: short, as frames and clicks wait for it.
const SeitenscheibeMs = 10;

function PrueferStarten(kiste: Kiste): Pruefstelle {
    try {
        const { worker, kern } = Pruefer();
        worker.postMessage({ laden: true, kern } satisfies Nachricht);
        return worker;
    } catch {
        // A timer yields to the browser: it draws its frames between two slices (a message to
        // itself would be taken first by some, before any frame).
        let uhr = 0;
        const stelle: Pruefstelle = {
            onmessage: null,
            onerror: null,
            postMessage(a) {
                // Its module is the page's: nothing to load.
                if ("laden" in a) return;
                // The page's machine holds the program's lines already.
                const scheibe = Pruefung(kiste, a);
                const naechste = () => {
                    const berichte = scheibe(SeitenscheibeMs);
                    if (berichte.length) stelle.onmessage?.(new MessageEvent("message", { data: berichte }));
                    if (!berichte.some((b) => "fertig" in b)) uhr = window.setTimeout(naechste, 0);
                };
                uhr = window.setTimeout(naechste, 0);
            },
            terminate: () => clearTimeout(uhr),
        };
        return stelle;
    }
}

// The worker started at the menu's click, so that it loads its module while the file is
// chosen; one that waits there still (a browser that says nothing when its file dialog is
// cancelled) serves the next check. One that broke down meanwhile is replaced by a new one,
// whose failure the check then hears of.
let bereit: { stelle: Pruefstelle; kaputt: boolean } | null = null;

function Bereithalten(kiste: Kiste) {
    const b = { stelle: PrueferStarten(kiste), kaputt: false };
    b.stelle.onerror = (e) => {
        e.preventDefault();
        b.kaputt = true;
    };
    return b;
}

// The command: nothing when the file dialog is cancelled; a task that cannot be read gives the
// library's message in the error box and no dialog (a file too large, or one the browser cannot
// read, through the command's error box, from DateiLesen). It returns with the dialog open; the
// check goes on in its worker. `text` is the program as the editor holds it.
export async function AufgabePruefen(kiste: Kiste, text: string, uebernehmen: (eingaben: string) => void) {
    bereit ??= Bereithalten(kiste);
    const datei = await DateiWaehlen(Fenster().wahl);
    const b = bereit;
    bereit = null;
    if (!b) return;
    if (!datei || b.kaputt) b.stelle.terminate();
    if (!datei) return;
    // A file too large or unreadable ends the command with its message, before any worker
    // is given the task.
    const grenze = kiste.groessteAufgabendatei();
    let aufgabe: Uint8Array;
    try {
        aufgabe = await DateiLesen(datei, grenze, ZuGrosseAufgabe(datei.name, grenze), AufgabeUnlesbar(datei.name));
    } catch (e) {
        if (!b.kaputt) b.stelle.terminate();
        throw e;
    }
    const worker = b.kaputt ? PrueferStarten(kiste) : b.stelle;
    // The worker checks the cases while the page reads the task and builds the dialog: its
    // reports come in tasks after this one, which finds the dialog there.
    const auftrag: Auftrag = { aufgabe, name: datei.name, text };
    worker.postMessage(auftrag);
    const p = kiste.aufgabeLesen(aufgabe, datei.name) as Aufgabe | { aufgabenfehler: string };
    if ("aufgabenfehler" in p) {
        worker.terminate();
        await Fehler(p.aufgabenfehler);
        return;
    }
    let bestanden = 0;
    let offen = true;
    const beenden = (abgebrochen: boolean) => {
        if (!offen) return;
        offen = false;
        worker.terminate();
        ansicht.ende(bestanden, abgebrochen);
    };
    const ansicht = Zeigen(p, uebernehmen, () => beenden(true));
    worker.onmessage = ({ data: berichte }: MessageEvent<Bericht[]>) => {
        for (const b of berichte) {
            if (!offen) return;
            if ("fertig" in b) {
                beenden(false);
                return;
            }
            if (b.urteil.bestanden) ++bestanden;
            ansicht.fall(b.fall, b.urteil);
        }
    };
    // A worker that cannot start or breaks down leaves its cases unchecked, as a stop does.
    worker.onerror = (e) => {
        e.preventDefault();
        beenden(true);
    };
}
