// SPDX-License-Identifier: GPL-3.0-or-later
// A context menu at the pointer: entries with the window's names and texts, disabled ones
// greyed, separators between groups. A click on an entry, Escape or a click elsewhere closes
// it; the arrow keys move between the enabled entries. A command or Escape gives the focus back
// to where it was, as a closing menu of the window does.

// An entry shows its key beside its text, as the window's menus do.
export type Eintrag = { id: string; text: string; taste?: string; aktiv: boolean; befehl: () => void } | "-";

let offen: HTMLElement | null = null;

function schliessen() {
    offen?.remove();
    offen = null;
}

document.addEventListener("pointerdown", (e) => {
    if (offen && !offen.contains(e.target as Node)) schliessen();
});

export function KontextmenueZeigen(x: number, y: number, eintraege: Eintrag[], name: string) {
    schliessen();
    const vorher = document.activeElement as HTMLElement | null;
    const zurueck = () => {
        schliessen();
        vorher?.focus({ preventScroll: true });
    };
    const menue = document.createElement("div");
    menue.className = "zk-kontextmenue";
    menue.setAttribute("role", "menu");
    menue.setAttribute("aria-label", name);
    for (const e of eintraege) {
        if (e === "-") {
            const linie = document.createElement("div");
            linie.setAttribute("role", "separator");
            menue.append(linie);
            continue;
        }
        const b = document.createElement("button");
        b.type = "button";
        b.id = e.id;
        b.setAttribute("role", "menuitem");
        const text = document.createElement("span");
        text.className = "zk-eintrag";
        text.textContent = e.text;
        b.append(text);
        if (e.taste) {
            const taste = document.createElement("span");
            taste.className = "zk-taste";
            taste.textContent = e.taste;
            b.append(taste);
            b.setAttribute("aria-keyshortcuts", e.taste);
        }
        b.disabled = !e.aktiv;
        b.addEventListener("click", () => {
            zurueck();
            e.befehl();
        });
        menue.append(b);
    }
    menue.addEventListener("keydown", (k) => {
        const aktive = [...menue.querySelectorAll<HTMLButtonElement>("button:not(:disabled)")];
        const jetzt = aktive.indexOf(document.activeElement as HTMLButtonElement);
        if (k.key === "Escape") zurueck();
        else if (k.key === "ArrowDown") aktive[(jetzt + 1) % aktive.length]?.focus();
        else if (k.key === "ArrowUp") aktive[(jetzt - 1 + aktive.length) % aktive.length]?.focus();
        else return;
        k.preventDefault();
    });
    document.body.append(menue);
    // Inside the screen, where the pointer is.
    const r = menue.getBoundingClientRect();
    menue.style.left = `${Math.max(0, Math.min(x, innerWidth - r.width))}px`;
    menue.style.top = `${Math.max(0, Math.min(y, innerHeight - r.height))}px`;
    offen = menue;
    menue.querySelector<HTMLButtonElement>("button:not(:disabled)")?.focus();
}
