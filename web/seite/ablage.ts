// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's text kept in the browser's storage, each tab's under a key of its own: a reload,
// or a tab the browser discarded and loads again, brings back that tab's program, whatever other
// tabs did meanwhile. A key per tab in the lasting storage rather than the tab's session storage,
// so that a fresh start (a new tab, the browser closed and opened again) still finds the program
// kept last for this page, as one kept program did before. The page's path is part of the key:
// the single file copied to two places on a disk shares one origin in the browser, not programs.

export interface Gemerkt {
    text: string;
    geaendert: boolean;
    datei: string;
}

interface Eintrag extends Gemerkt {
    zeit: number;
}

// While typing, the text is written at most this often: a killed browser loses no more, and a
// long program is not written again with every key.
const SchreibMs = 400;
// The programs kept for one page: those of the open tabs and of tabs closed lately. The oldest
// beyond go when a new tab begins, so that the storage does not fill with each tab ever opened.
const Hoechstens = 10;

const Praefix = "zifferkiste.editor ";
// Where versions before the key per tab kept the one program: taken over by a fresh start.
const FruehererSchluessel = "zifferkiste.editor";
// The tab's name for itself, in its session storage, which a reload keeps.
const TabSchluessel = "zifferkiste.tab";

export const NichtGesichert =
    "Ihr Programm wird in diesem Browser nicht gesichert – speichern Sie es mit „Speichern“ als Datei.";

// A storage that a browser may refuse: the property itself throws where storage is blocked.
function Speicher(art: "localStorage" | "sessionStorage"): Storage | null {
    try {
        return window[art];
    } catch {
        return null;
    }
}

function Lesen(roh: string | null): Eintrag | null {
    if (!roh) return null;
    try {
        const g = JSON.parse(roh) as Partial<Eintrag>;
        if (typeof g.text !== "string") return null;
        return {
            text: g.text, geaendert: g.geaendert === true, datei: typeof g.datei === "string" ? g.datei : "",
            zeit: typeof g.zeit === "number" ? g.zeit : 0,
        };
    } catch {
        return null;
    }
}

function NeueId(): string {
    // Not randomUUID: a school's server over plain http is no secure context.
    return Date.now().toString(36) + Math.random().toString(36).slice(2);
}

export class Ablage {
    private readonly seite = location.pathname;
    private id: string;
    // A new tab: neither a reload nor a tab the browser brings back.
    private readonly neu: boolean;
    // The editor's last state, and whether it is not written yet.
    private stand: Gemerkt | null = null;
    private offen = false;
    private uhr = 0;

    // hinweis: the line that says the program is not kept, shown while writing fails.
    constructor(private readonly hinweis: HTMLElement) {
        let id: string | null = null;
        try {
            id = Speicher("sessionStorage")?.getItem(TabSchluessel) ?? null;
        } catch {
            // Without a session storage every load is a new tab.
        }
        this.neu = !id;
        this.id = id ?? this.neueId();
        this.doppeltErkennen();
        // What is typed last goes to the storage before the page is out of sight; all of it
        // before the page is gone, in case an old tab's key went to make room meanwhile.
        window.addEventListener("pagehide", () => this.schreiben(true));
        document.addEventListener("visibilitychange", () => this.schreiben());
    }

    // The tab's program: after a reload its own; in a new tab the one kept last for this page,
    // unless "Beenden" came after it. Null: a new program.
    erinnern(): Gemerkt | null {
        const speicher = Speicher("localStorage");
        if (!speicher) return null;
        try {
            if (!this.neu) return Lesen(speicher.getItem(this.schluessel()));
            const beendet = Number(speicher.getItem(this.beendetSchluessel())) || 0;
            const eintraege = this.eintraege(speicher);
            this.aufraeumen(speicher, eintraege);
            const letzter = eintraege[0] ?? Lesen(speicher.getItem(FruehererSchluessel));
            speicher.removeItem(FruehererSchluessel);
            return letzter && letzter.zeit >= beendet ? letzter : null;
        } catch {
            return null;
        }
    }

    // Kept within SchreibMs; at once when `sofort`.
    merken(stand: Gemerkt, sofort = false) {
        this.stand = stand;
        this.offen = true;
        if (sofort) this.schreiben();
        else if (!this.uhr) this.uhr = window.setTimeout(() => this.schreiben(), SchreibMs);
    }

    // After "Beenden": this tab's next start, and a new tab's, begin with a new program, as the
    // window's next start does.
    vergessen() {
        clearTimeout(this.uhr);
        this.uhr = 0;
        this.stand = null;
        try {
            const speicher = Speicher("localStorage");
            speicher?.removeItem(this.schluessel());
            speicher?.setItem(this.beendetSchluessel(), String(Date.now()));
        } catch {
            // No storage: nothing kept.
        }
    }

    private schreiben(auchUnveraendert = false) {
        clearTimeout(this.uhr);
        this.uhr = 0;
        if (!this.stand || !(this.offen || auchUnveraendert)) return;
        this.offen = false;
        const eintrag: Eintrag = { ...this.stand, zeit: Date.now() };
        let gesichert = false;
        try {
            const speicher = Speicher("localStorage");
            speicher?.setItem(this.schluessel(), JSON.stringify(eintrag));
            gesichert = !!speicher;
        } catch {
            // Full or refused: the line below the editor says so; the text stays in the editor.
        }
        this.hinweisZeigen(!gesichert);
    }

    private neueId(): string {
        const id = NeueId();
        try {
            Speicher("sessionStorage")?.setItem(TabSchluessel, id);
        } catch {
            // Without a session storage every load is a new tab.
        }
        return id;
    }

    // A duplicated tab begins with a copy of its original's session storage, and so with its
    // key: the tabs already open answer for the key they hold, and the copy, keeping the
    // program it began with, takes a key of its own.
    private doppeltErkennen() {
        if (typeof BroadcastChannel !== "function") return;
        const kanal = new BroadcastChannel(`zifferkiste.tabs ${this.seite}`);
        kanal.onmessage = ({ data }: MessageEvent<{ frage?: string; belegt?: string }>) => {
            if (data.frage === this.id) kanal.postMessage({ belegt: this.id });
            else if (data.belegt === this.id) {
                this.id = this.neueId();
                this.schreiben(true);
            }
        };
        if (!this.neu) kanal.postMessage({ frage: this.id });
    }

    // Once, while writing fails: a line read out once, not a box with every key.
    private hinweisZeigen(zeigen: boolean) {
        if (this.hinweis.hidden !== zeigen) return;
        this.hinweis.textContent = zeigen ? NichtGesichert : "";
        this.hinweis.hidden = !zeigen;
    }

    private schluessel() {
        return `${Praefix}${this.seite} ${this.id}`;
    }

    private beendetSchluessel() {
        return `zifferkiste.beendet ${this.seite}`;
    }

    // This page's kept programs, the newest first.
    private eintraege(speicher: Storage): (Eintrag & { schluessel: string })[] {
        const praefix = `${Praefix}${this.seite} `;
        const liste: (Eintrag & { schluessel: string })[] = [];
        for (let i = 0; i < speicher.length; ++i) {
            const schluessel = speicher.key(i);
            if (!schluessel?.startsWith(praefix)) continue;
            const e = Lesen(speicher.getItem(schluessel));
            if (e) liste.push({ ...e, schluessel });
        }
        return liste.sort((a, b) => b.zeit - a.zeit);
    }

    private aufraeumen(speicher: Storage, eintraege: { schluessel: string }[]) {
        for (const e of eintraege.slice(Hoechstens - 1)) speicher.removeItem(e.schluessel);
    }
}
