// SPDX-License-Identifier: GPL-3.0-or-later
// The host of a full run, as the window's event loop is: at pause 0 one batch of the machine
// per frame, the views drawn after it, and once the browser has drawn the frame, the machine
// again for what is left of it; with a pause, one step, the views, then the pause's wait, as
// the window shows every step of a slow run. An abort ends a pause's wait at once, and a new
// pause takes the place of the one being waited out. A tab out of sight draws no frames: there
// the batches come one after the other from messages, so that the run goes on as the window's
// does when it is covered.

import { Laufende, type Kiste } from "../kern/kiste.mjs";
import { BoxOffen } from "./boxen";

// About this much of a frame goes to the machine before the views are drawn.
const BildMs = 10;
// Once the browser has drawn the frame, the machine runs on until this long before the next
// frame is due, so that the frame starts on time and a click waits no longer than that.
const ReserveMs = 2;
// A frame asked for that has not come by then will not come soon (a covered window, a browser
// that draws no frames for the tab): the run goes on without frames.
const KeinBildMs = 100;

export class Laufwirt {
    private wecker = 0;
    private bild = 0;
    // The display's frame interval: the shortest seen between two frames.
    private takt = 1000 / 60;
    private letztesBild = 0;
    private readonly nachlaufKanal = new MessageChannel();
    private nachlaufBis = 0;
    // Without frames: a timer for a frame that does not come, and a batch asked for by message.
    private ersatz = 0;
    private readonly ohneBildKanal = new MessageChannel();
    private ohneBildFaellig = false;
    // When the wait of the current pause began; 0 while no pause is waited out.
    private warteBeginn = 0;

    constructor(private readonly kiste: Kiste, private readonly pause: () => number,
                private readonly anzeigen: (schnell: boolean) => void, private readonly ende: () => void) {
        this.nachlaufKanal.port1.onmessage = () => this.nachlauf();
        this.ohneBildKanal.port1.onmessage = () => {
            if (!this.ohneBildFaellig) return;
            this.ohneBildFaellig = false;
            this.weiter();
        };
        // A tab put out of sight while a frame is awaited: the run goes on at once.
        document.addEventListener("visibilitychange", () => {
            if (document.hidden && this.bild) this.ohneBild();
        });
    }

    // After zk_starten said ZK_LAEUFT.
    los() {
        this.letztesBild = 0;
        this.bildAnfordern();
    }

    // "Abbrechen" ends a pause's wait at once, as PauseBeenden does.
    pauseBeenden() {
        if (!this.wecker) return;
        this.warten(0);
    }

    // The pause bar moved: a pause being waited out ends at once at 0, and otherwise lasts as
    // long as the new pause from its beginning, not as long as the old one.
    pauseGeaendert() {
        if (!this.wecker || !this.warteBeginn) return;
        this.warten(Math.max(0, this.warteBeginn + this.pause() - performance.now()));
    }

    private warten(ms: number) {
        clearTimeout(this.wecker);
        this.wecker = 0;
        if (ms <= 0) {
            this.warteBeginn = 0;
            this.weiter();
            return;
        }
        this.wecker = window.setTimeout(() => { this.wecker = 0; this.warteBeginn = 0; this.weiter(); }, ms);
    }

    private bildAnfordern() {
        if (document.hidden) {
            this.ohneBild();
            return;
        }
        this.bild = requestAnimationFrame((t) => {
            clearTimeout(this.ersatz);
            this.ersatz = 0;
            this.weiter(t);
        });
        this.ersatz = window.setTimeout(() => this.ohneBild(), KeinBildMs);
    }

    // The next batch without a frame: from a message, which a hidden tab does not hold back as
    // it does timers.
    private ohneBild() {
        cancelAnimationFrame(this.bild);
        this.bild = 0;
        clearTimeout(this.ersatz);
        this.ersatz = 0;
        this.ohneBildFaellig = true;
        this.ohneBildKanal.port2.postMessage(null);
    }

    // bildzeit: the frame's time, when a frame called.
    private weiter(bildzeit?: number) {
        const anfang = performance.now();
        this.bild = 0;
        // A box holds the run, as the window's run waits inside the box's loop.
        if (BoxOffen()) {
            this.wecker = window.setTimeout(() => { this.wecker = 0; this.weiter(); }, 50);
            return;
        }
        const pause = this.pause();
        const stand = pause > 0 ? this.kiste.weiter(1, 0) : this.kiste.weiter(-1, BildMs);
        if (stand !== Laufende.Laeuft) {
            this.enden();
            return;
        }
        this.anzeigen(pause === 0);
        if (pause > 0) {
            this.warteBeginn = performance.now();
            this.warten(pause);
            return;
        }
        this.bildAnfordern();
        if (bildzeit === undefined) return;
        if (this.letztesBild && bildzeit - this.letztesBild > 4) this.takt = Math.min(this.takt, bildzeit - this.letztesBild);
        this.letztesBild = bildzeit;
        // The next frame is called about one interval after this one was; a message posted
        // now arrives once the browser has drawn this frame.
        this.nachlaufBis = anfang + this.takt - ReserveMs;
        this.nachlaufKanal.port2.postMessage(null);
    }

    // The rest of a frame, after it was drawn: the views show it with the next frame.
    private nachlauf() {
        const ms = this.nachlaufBis - performance.now();
        // Only while the run goes on at pause 0, with the next frame asked for.
        if (!this.bild || ms < 1 || this.pause() > 0 || BoxOffen()) return;
        if (this.kiste.weiter(-1, ms) === Laufende.Laeuft) return;
        cancelAnimationFrame(this.bild);
        this.bild = 0;
        clearTimeout(this.ersatz);
        this.ersatz = 0;
        this.enden();
    }

    // After a failure outside the machine's run (a view could not be drawn) the run ends as
    // an abort does: the loop, stopped or not, is started once more, and its next batch ends it.
    abbrechenNachFehler() {
        this.kiste.abbrechen();
        cancelAnimationFrame(this.bild);
        clearTimeout(this.wecker);
        clearTimeout(this.ersatz);
        this.bild = this.wecker = this.ersatz = this.warteBeginn = 0;
        this.ohneBildFaellig = false;
        if (this.kiste.aktiv()) this.bildAnfordern();
    }

    // The end of a run, from a frame or from the rest of one: the views, then what the run's
    // end says and shows.
    private enden() {
        this.anzeigen(false);
        this.ende();
    }
}
