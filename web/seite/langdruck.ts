// SPDX-License-Identifier: GPL-3.0-or-later
// A long press by a finger or a pen acts as the right click: about half a second on the same
// spot opens the menu there. The press then does nothing else (no tap, no caret, no
// breakpoint), and a context menu the browser itself raises for the same press (Android's)
// opens no second one; a mouse keeps its right click.

const Dauer = 500; // ms
const Spielraum = 10; // px a finger may wander before the press counts as a swipe

// Whether the last pointer on the page, pressed or moved, was a finger or a pen rather than a
// mouse: what a tap does then may differ from a click (a tap also makes compatibility mouse
// events, which are no hover).
let zuletztFinger = false;
for (const art of ["pointerdown", "pointermove"] as const)
    document.addEventListener(art, (e) => { zuletztFinger = e.pointerType !== "mouse"; }, true);

export function Finger(): boolean {
    return zuletztFinger;
}

export function LangerDruck(ort: HTMLElement, aktion: (x: number, y: number, ziel: Element) => void) {
    let uhr = 0;
    let start: { id: number; x: number; y: number } | null = null;
    // When a press fired: what follows from it (the lift, the browser's own menu) is swallowed.
    let ausgeloest = -Infinity; // none yet: the first taps after loading are taps
    const abbrechen = () => {
        clearTimeout(uhr);
        uhr = 0;
        start = null;
    };
    const frisch = () => performance.now() - ausgeloest < 1500;

    ort.addEventListener("pointerdown", (e) => {
        abbrechen();
        // A new press: what followed the last one is over, this one is a tap until it lasts.
        ausgeloest = -Infinity;
        if (e.pointerType === "mouse" || !e.isPrimary) return;
        start = { id: e.pointerId, x: e.clientX, y: e.clientY };
        const ziel = e.target as Element;
        uhr = window.setTimeout(() => {
            uhr = 0;
            if (!start) return;
            ausgeloest = performance.now();
            const { x, y } = start;
            start = null;
            aktion(x, y, ziel);
        }, Dauer);
    });
    ort.addEventListener("pointermove", (e) => {
        if (start && e.pointerId === start.id && Math.hypot(e.clientX - start.x, e.clientY - start.y) > Spielraum) abbrechen();
    });
    for (const art of ["pointerup", "pointercancel"] as const) ort.addEventListener(art, abbrechen);

    // The lift after a long press is no tap: no compatibility mouse events, no click.
    ort.addEventListener("touchend", (e) => {
        if (frisch() && e.cancelable) e.preventDefault();
    });
    ort.addEventListener("click", (e) => {
        if (frisch()) {
            e.preventDefault();
            e.stopPropagation();
        }
    }, true);
    ort.addEventListener("contextmenu", (e) => {
        if (uhr) {
            // The browser's own long press came first: its menu event opens ours.
            abbrechen();
            ausgeloest = performance.now();
            return;
        }
        if (frisch() && zuletztFinger) {
            e.preventDefault();
            e.stopPropagation();
        }
    }, true);
}

// Whether the page is used with a finger (a touch screen without a fine pointer).
export function Grob(): boolean {
    return matchMedia("(pointer: coarse)").matches;
}
