// SPDX-License-Identifier: GPL-3.0-or-later
// "Aufgabe prüfen …": a task file chosen from disk, checked by the machine's task library on
// the editor's lines (each case on a machine of its own; the page's machine is untouched),
// and the window F_Aufgabe as a modal dialog: one row per case with its verdict, the summary,
// and "Fall übernehmen", which makes a case's cells the inputs.

import type { Kiste } from "../kern/kiste.mjs";
import { Fehler } from "./boxen";
import { DateiWaehlen } from "./dateien";

// A case as zk_aufgabe_pruefen gives it; the verdict only when it was checked.
interface Fall {
    name: string;
    eingaben: string;
    liste: string;
    max_schritte: number;
    bestanden?: boolean;
    grund?: string;
}

interface Pruefung {
    titel: string;
    faelle: Fall[];
    bestanden: number;
    fehler: string;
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

// The dialog for one check; the inputs go to `uebernehmen`, which says the machine's answer.
function Zeigen(p: Pruefung, uebernehmen: (eingaben: string) => void) {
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
    const ergebnis = Element("p", { id: "L_Ergebnis" },
        p.fehler ? Zusammenfassung(0, p.faelle.length) : Zusammenfassung(p.bestanden, p.faelle.length));
    const fallKnopf = Element("button", { type: "button", id: "BB_Fall", disabled: true }, "Fall übernehmen");
    const schliessen = Element("button", { type: "button", id: "BB_Schliessen" }, "Schließen");
    const fallText = Element("p", { id: "L_Fall" });
    fallText.setAttribute("role", "status");

    let gewaehlt = -1;
    const reihen = p.faelle.map((fall, i) => {
        // A refused program fails every case for the same reason.
        const urteil = p.fehler || (fall.bestanden ? "bestanden" : fall.grund ?? "");
        const name = Element("td", { title: Grenze(fall) + (fall.liste ? `; Eingaben: ${fall.liste}` : "") }, fall.name);
        const reihe = Element("tr", { tabIndex: i === 0 ? 0 : -1 }, name, Element("td", { title: urteil }, urteil));
        reihe.dataset.fall = String(i);
        reihe.dataset.urteil = !p.fehler && fall.bestanden ? "bestanden" : "nicht";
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
    schliessen.addEventListener("click", () => dialog.close());

    dialog.replaceChildren(titel, Element("div", { className: "zk-aufgabe" },
        Element("div", { className: "zk-faelle" }, tabelle),
        Element("div", { className: "zk-aufgabenleiste" }, ergebnis, fallKnopf, schliessen), fallText));
    dialog.showModal();
    (reihen[0] ?? schliessen).focus();
}

// The command: nothing when the file dialog is cancelled; a task that cannot be read gives the
// library's message in the error box and no dialog.
export async function AufgabePruefen(kiste: Kiste, uebernehmen: (eingaben: string) => void) {
    const datei = await DateiWaehlen(Fenster().wahl);
    if (!datei) return;
    const p = kiste.aufgabePruefen(new Uint8Array(await datei.arrayBuffer()), datei.name) as
        Pruefung | { aufgabenfehler: string };
    if ("aufgabenfehler" in p) {
        await Fehler(p.aufgabenfehler);
        return;
    }
    Zeigen(p, uebernehmen);
}
