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
import { Faelle, type Auftrag, type Bericht, type Urteil } from "./faelle";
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
    const koerper = Element("tbody");
    const tabelle = Element("table", { id: "SG_Faelle" },
        Element("thead", {}, Element("tr", {}, Element("th", { scope: "col" }, "Fall"),
            Element("th", { scope: "col" }, "Ergebnis"))), koerper);
    // A grid of rows to choose from, read-only, as the window's table.
    tabelle.setAttribute("role", "grid");
    tabelle.setAttribute("aria-readonly", "true");
    tabelle.setAttribute("aria-labelledby", "Aufgabentitel");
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
        const name = Element("td", { title: Grenze(fall) + (fall.liste ? `; Eingaben: ${fall.liste}` : "") }, fall.name);
        const reihe = Element("tr", { tabIndex: i === 0 ? 0 : -1 }, name, Element("td", {}, "wird geprüft …"));
        reihe.dataset.fall = String(i);
        reihe.setAttribute("aria-selected", "false");
        return reihe;
    });
    koerper.append(...reihen);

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
    koerper.addEventListener("click", (e) => {
        const reihe = (e.target as Element).closest("tr");
        if (reihe) waehlen(Number(reihe.dataset.fall));
    });
    koerper.addEventListener("dblclick", (e) => {
        const reihe = (e.target as Element).closest("tr");
        if (!reihe) return;
        waehlen(Number(reihe.dataset.fall));
        uebernehmenKlick();
    });
    // The arrows move the choice, Enter takes it over as the double click does.
    koerper.addEventListener("keydown", (e) => {
        const jetzt = Number((e.target as Element).closest("tr")?.dataset.fall ?? 0);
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
// from disk), the page's own module, a case per task, so that each verdict still shows as it
// comes and a stop takes effect between cases.
interface Pruefstelle {
    onmessage: ((e: MessageEvent<Bericht>) => void) | null;
    onerror: ((e: ErrorEvent) => void) | null;
    postMessage(a: Auftrag): void;
    terminate(): void;
}

function PrueferStarten(kiste: Kiste): { worker: Pruefstelle; kern?: Uint8Array } {
    try {
        return Pruefer();
    } catch {
        let uhr = 0;
        const stelle: Pruefstelle = {
            onmessage: null,
            onerror: null,
            postMessage(a) {
                // The page's machine holds the program's lines already.
                const berichte = Faelle(kiste, a);
                const naechster = () => {
                    const b = berichte.next();
                    if (b.done) return;
                    stelle.onmessage?.(new MessageEvent("message", { data: b.value }));
                    uhr = window.setTimeout(naechster, 0);
                };
                uhr = window.setTimeout(naechster, 0);
            },
            terminate: () => clearTimeout(uhr),
        };
        return { worker: stelle };
    }
}

// The command: nothing when the file dialog is cancelled; a task that cannot be read gives the
// library's message in the error box and no dialog (a file too large, or one the browser cannot
// read, through the command's error box, from DateiLesen). It returns with the dialog open; the
// check goes on in its worker. `text` is the program as the editor holds it.
export async function AufgabePruefen(kiste: Kiste, text: string, uebernehmen: (eingaben: string) => void) {
    const datei = await DateiWaehlen(Fenster().wahl);
    if (!datei) return;
    const grenze = kiste.groessteAufgabendatei();
    const aufgabe = await DateiLesen(datei, grenze, ZuGrosseAufgabe(datei.name, grenze), AufgabeUnlesbar(datei.name));
    const p = kiste.aufgabeLesen(aufgabe, datei.name) as Aufgabe | { aufgabenfehler: string };
    if ("aufgabenfehler" in p) {
        await Fehler(p.aufgabenfehler);
        return;
    }
    const { worker, kern } = PrueferStarten(kiste);
    let bestanden = 0;
    let offen = true;
    const beenden = (abgebrochen: boolean) => {
        if (!offen) return;
        offen = false;
        worker.terminate();
        ansicht.ende(bestanden, abgebrochen);
    };
    const ansicht = Zeigen(p, uebernehmen, () => beenden(true));
    worker.onmessage = ({ data: b }: MessageEvent<Bericht>) => {
        if (!offen) return;
        if ("fertig" in b) {
            beenden(false);
            return;
        }
        if (b.urteil.bestanden) ++bestanden;
        ansicht.fall(b.fall, b.urteil);
    };
    // A worker that cannot start or breaks down leaves its cases unchecked, as a stop does.
    worker.onerror = (e) => {
        e.preventDefault();
        beenden(true);
    };
    const auftrag: Auftrag = { aufgabe, name: datei.name, faelle: p.faelle.length, text, kern };
    worker.postMessage(auftrag);
}
