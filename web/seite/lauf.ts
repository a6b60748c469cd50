// SPDX-License-Identifier: GPL-3.0-or-later
// The host of a full run, as the window's event loop is: at pause 0 one batch of the machine
// per frame, the views drawn after it; with a pause, one step, the views, then the pause's
// wait, as the window shows every step of a slow run. An abort ends a pause's wait at once.

import { Laufende, type Kiste } from "../kern/kiste.mjs";
import { BoxOffen } from "./boxen";

// About this much of a frame goes to the machine; the rest is the page's.
const BildMs = 10;

export class Laufwirt {
    private wecker = 0;
    private bild = 0;

    constructor(private readonly kiste: Kiste, private readonly pause: () => number,
                private readonly anzeigen: (schnell: boolean) => void, private readonly ende: () => void) {}

    // After zk_starten said ZK_LAEUFT.
    los() {
        this.bild = requestAnimationFrame(() => this.weiter());
    }

    // "Abbrechen" ends a pause's wait at once, as PauseBeenden does.
    pauseBeenden() {
        if (!this.wecker) return;
        clearTimeout(this.wecker);
        this.wecker = 0;
        this.weiter();
    }

    private weiter() {
        this.bild = 0;
        // A box holds the run, as the window's run waits inside the box's loop.
        if (BoxOffen()) {
            this.wecker = window.setTimeout(() => { this.wecker = 0; this.weiter(); }, 50);
            return;
        }
        const pause = this.pause();
        const stand = pause > 0 ? this.kiste.weiter(1, 0) : this.kiste.weiter(-1, BildMs);
        this.anzeigen(pause === 0 && stand === Laufende.Laeuft);
        if (stand !== Laufende.Laeuft) {
            this.ende();
            return;
        }
        if (pause > 0) this.wecker = window.setTimeout(() => { this.wecker = 0; this.weiter(); }, pause);
        else this.bild = requestAnimationFrame(() => this.weiter());
    }
}
