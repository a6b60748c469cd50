// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar (MainMenu1): a click on a menu's title opens its list, a click on an entry or
// anywhere else closes it; Escape closes it and returns to the title; the arrow keys move
// between the entries and between the menus while one is open.

export function MenueleisteEinrichten(leiste: HTMLElement, befehle: Record<string, () => void>) {
    const titel = [...leiste.querySelectorAll<HTMLButtonElement>(":scope > li > button")];
    const schliessen = () => {
        for (const t of titel) {
            t.setAttribute("aria-expanded", "false");
            (t.nextElementSibling as HTMLElement).hidden = true;
        }
    };
    const oeffnen = (t: HTMLButtonElement, fokus: boolean) => {
        schliessen();
        t.setAttribute("aria-expanded", "true");
        const liste = t.nextElementSibling as HTMLElement;
        liste.hidden = false;
        if (fokus) liste.querySelector<HTMLElement>("[role=menuitem]")?.focus();
    };
    titel.forEach((t, i) => {
        t.addEventListener("click", () => {
            if (t.getAttribute("aria-expanded") === "true") schliessen();
            else oeffnen(t, false);
        });
        t.addEventListener("keydown", (e) => {
            if (e.key === "ArrowDown") { oeffnen(t, true); e.preventDefault(); }
        });
        const liste = t.nextElementSibling as HTMLElement;
        liste.addEventListener("keydown", (e) => {
            const eintraege = [...liste.querySelectorAll<HTMLElement>("[role=menuitem]")];
            const jetzt = eintraege.indexOf(document.activeElement as HTMLElement);
            const nachbar = (schritt: number) => {
                const n = titel[(i + schritt + titel.length) % titel.length];
                oeffnen(n, true);
                n.focus();
                (n.nextElementSibling as HTMLElement).querySelector<HTMLElement>("[role=menuitem]")?.focus();
            };
            if (e.key === "Escape") { schliessen(); t.focus(); }
            else if (e.key === "ArrowDown") eintraege[(jetzt + 1) % eintraege.length].focus();
            else if (e.key === "ArrowUp") eintraege[(jetzt - 1 + eintraege.length) % eintraege.length].focus();
            else if (e.key === "ArrowRight") nachbar(1);
            else if (e.key === "ArrowLeft") nachbar(-1);
            else return;
            e.preventDefault();
        });
    });
    for (const eintrag of leiste.querySelectorAll<HTMLElement>("[role=menu] [role=menuitem]")) {
        eintrag.addEventListener("click", () => {
            schliessen();
            befehle[eintrag.id]?.();
        });
    }
    document.addEventListener("pointerdown", (e) => {
        if (!leiste.contains(e.target as Node)) schliessen();
    });
}
