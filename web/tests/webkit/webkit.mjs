// SPDX-License-Identifier: GPL-3.0-or-later
// The page in WebKit: Debian's WebKitGTK MiniBrowser driven by its WebKitWebDriver through
// selenium-webdriver, on an X server of its own (Xvfb) unless one is there already; the page
// served as for the other engines (../seite/hilfe.mjs).
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import net from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before } from "node:test";
import { By, Capabilities, WebDriver } from "selenium-webdriver";
import { Executor, HttpClient } from "selenium-webdriver/http/index.js";
import { Dienen, Gemerkt } from "../seite/hilfe.mjs";

export { By };
const Treiber = process.env.WEBKITWEBDRIVER ?? "/usr/bin/WebKitWebDriver";
const MiniBrowser = process.env.MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// An X server for the browser: its display number, once it is ready.
function Xserver(prozesse) {
    return new Promise((fertig, fehler) => {
        const x = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            { stdio: ["ignore", "ignore", "ignore", "pipe"] });
        prozesse.push(x);
        x.on("error", fehler);
        x.stdio[3].once("data", (d) => fertig(`:${String(d).trim()}`));
    });
}

const FreierPort = () => new Promise((fertig) => {
    const s = net.createServer().listen(0, "127.0.0.1", () => {
        const { port } = s.address();
        s.close(() => fertig(port));
    });
});

async function Bereit(port) {
    for (let i = 0; i < 100; i++) {
        try {
            if ((await fetch(`http://127.0.0.1:${port}/status`)).ok) return;
        } catch {
            // Not listening yet.
        }
        await new Promise((f) => setTimeout(f, 50));
    }
    throw new Error("WebKitWebDriver antwortet nicht");
}

// What p gives, or an error once ms have passed without it.
function Frist(p, ms, was) {
    let uhr;
    const ablauf = new Promise((_, fehler) => { uhr = setTimeout(() => fehler(new Error(`${was}: keine Antwort nach ${ms} ms`)), ms); });
    return Promise.race([p, ablauf]).finally(() => clearTimeout(uhr));
}

// The page served, an X server unless there is a display, and WebKitWebDriver: seite() opens a
// fresh browser session on the page (or the address given); ende() stops it all. Now and then
// a MiniBrowser dies as it starts and the driver waits for it for good: a session that does not
// come up in time is tried again with a driver started anew.
export async function WebKit() {
    const prozesse = [];
    // The browser's home, for what it keeps.
    const heim = mkdtempSync(path.join(tmpdir(), "zk-webkit-"));
    const server = await Dienen();
    const adresse = `http://127.0.0.1:${server.address().port}/`;
    const umgebung = { ...process.env, HOME: heim, XDG_CONFIG_HOME: path.join(heim, ".config"),
        XDG_DATA_HOME: path.join(heim, ".local/share"), XDG_CACHE_HOME: path.join(heim, ".cache") };
    const ende = () => {
        for (const p of prozesse.reverse()) p.kill();
        server.close();
        rmSync(heim, { recursive: true, force: true });
    };
    try {
        if (!umgebung.DISPLAY && !umgebung.WAYLAND_DISPLAY) umgebung.DISPLAY = await Xserver(prozesse);
        let treiber = null;
        const treiberStarten = async () => {
            const port = await FreierPort();
            const prozess = spawn(Treiber, [`--port=${port}`], { env: umgebung, stdio: "ignore" });
            prozesse.push(prozess);
            await Bereit(port);
            treiber = { prozess, adresse: `http://127.0.0.1:${port}` };
        };
        await treiberStarten();
        const oeffnen = async (ort, breite, hoehe) => {
            const caps = new Capabilities({ "webkitgtk:browserOptions": { binary: MiniBrowser, args: ["--automation"] } });
            const d = await WebDriver.createSession(new Executor(new HttpClient(treiber.adresse)), caps);
            const s = new Seite(d);
            try {
                await d.manage().window().setRect({ width: breite, height: hoehe });
                await d.get(ort);
                await s.warten("document.body.hasAttribute('data-bereit')");
            } catch (e) {
                await d.quit().catch(() => {});
                throw e;
            }
            return s;
        };
        const seite = async ({ ort = adresse, breite = 1024, hoehe = 768 } = {}) => {
            for (let versuch = 1; ; versuch++) {
                try {
                    return await Frist(oeffnen(ort, breite, hoehe), 60_000, "WebKit-Sitzung");
                } catch (e) {
                    if (versuch === 3) throw e;
                    treiber.prozess.kill("SIGKILL");
                    await treiberStarten();
                }
            }
        };
        return { server, adresse, seite, ende };
    } catch (e) {
        ende();
        throw e;
    }
}

// What a WebKit test file shares: WebKit() started before its tests and ended after them, and
// mitSeite, which runs a test in a fresh browser session on the page and then checks that the
// page asked no other host.
export function WebKitTests() {
    const u = {};
    let w = null;
    before(async () => { w = await WebKit(); });
    after(() => w?.ende());
    u.mitSeite = async (f, { adresse, breite, hoehe } = {}) => {
        const ort = adresse ?? w.adresse;
        const seite = await w.seite({ ort, breite, hoehe });
        try {
            // A browser that stops answering fails its test rather than holding up the rest.
            await Frist(f(seite), 180_000, "WebKit-Test");
            const fremde = await seite.skript((a) => performance.getEntriesByType("resource").map((r) => r.name)
                .filter((n) => !n.startsWith(a) && !n.startsWith("blob:") && !n.startsWith("data:")), ort);
            if (fremde.length) throw new Error(`die Seite fragt andere Hosts: ${fremde.join(", ")}`);
        } finally {
            await seite.d.quit();
        }
    };
    return u;
}

// A page in WebKit, with what the tests do there.
export class Seite {
    constructor(d) {
        this.d = d;
    }

    skript(f, ...argumente) {
        return this.d.executeScript(f, ...argumente);
    }

    // An async function run in the page: its result.
    asynchron(f, ...argumente) {
        return this.d.executeAsyncScript(`const fertig = arguments[arguments.length - 1];
            (${f})(...Array.prototype.slice.call(arguments, 0, -1)).then(fertig, (e) => fertig({ zkFehler: String(e) }));`,
        ...argumente);
    }

    // Waits until the expression is true in the page.
    async warten(ausdruck, ms = 30000) {
        await this.d.wait(() => this.d.executeScript(`return !!(${ausdruck})`), ms, `Warten auf ${ausdruck}`);
    }

    klick(css) {
        return this.d.findElement(By.css(css)).click();
    }

    titel() {
        return this.skript(() => document.querySelector("title").textContent);
    }

    anzeige() {
        return this.skript(() => ({
            akku: document.getElementById("E_Akku").value,
            befehl: document.getElementById("L_Befehl").textContent,
        }));
    }

    // The program the page keeps for its tab, once it has written what typing left pending.
    editorzeilen() {
        return this.skript(`document.dispatchEvent(new Event("visibilitychange"));
            return (${Gemerkt}).text.split("\\n");`);
    }

    async box() {
        await this.warten("document.querySelector('#Box[open]')");
        return this.skript(() => {
            const b = document.getElementById("Box");
            return {
                titel: b.querySelector(".zk-boxtitel").textContent,
                text: b.querySelector(".zk-boxtext").textContent,
                knoepfe: [...b.querySelectorAll(".zk-boxknoepfe button")].map((k) => k.textContent),
                symbol: b.dataset.symbol,
            };
        });
    }

    async boxKnopf(text) {
        for (const k of await this.d.findElements(By.css("#Box[open] .zk-boxknoepfe button")))
            if ((await k.getText()) === text) return k.click();
        throw new Error(`kein Knopf ${text}`);
    }

    // Replaces the editor's text by typing.
    async tippen(text) {
        const e = this.d.findElement(By.css("#RE_Editor"));
        await e.click();
        await this.d.actions().keyDown("\uE009").sendKeys("a").keyUp("\uE009").perform();
        // WebDriver's Enter for each line break.
        await e.sendKeys(text.replaceAll("\n", "\uE007"));
    }

    // Gives a file to the file dialog that ausloesen opens. WebKit's dialog cannot be answered
    // through WebDriver: the input's click is held (its default, the dialog, prevented) and the
    // file set on the input, which fires input and change as a choice in the dialog does.
    async dateiGeben(ausloesen, pfad) {
        await this.skript(() => {
            window.zkWahl = null;
            document.addEventListener("click", function wahl(e) {
                if (!(e.target instanceof HTMLInputElement) || e.target.type !== "file") return;
                document.removeEventListener("click", wahl, true);
                window.zkWahl = { id: e.target.id, mehrfach: e.target.multiple };
                e.preventDefault();
            }, true);
        });
        await ausloesen();
        await this.warten("window.zkWahl");
        const wahl = await this.skript(() => window.zkWahl);
        await this.d.findElement(By.id(wahl.id)).sendKeys(pfad);
        return wahl;
    }

    dateiLaden(pfad) {
        return this.dateiGeben(() => this.klick("#BB_Laden"), pfad);
    }

    // Whether ausloesen opens a file dialog. Under WebDriver WebKit dismisses a dialog it opens
    // at once, with a cancel event on the input: that is the sign. It opens one only for a
    // click within the user's gesture.
    async dialogOeffnet(ausloesen, ms = 3000) {
        await this.skript(() => {
            window.zkAbgebrochen = false;
            for (const e of document.querySelectorAll("input[type=file]"))
                e.addEventListener("cancel", () => { window.zkAbgebrochen = true; }, { once: true });
        });
        await ausloesen();
        return this.warten("window.zkAbgebrochen", ms).then(() => true, () => false);
    }

    // A download the page makes when ausloesen runs: its name and bytes. MiniBrowser under
    // WebDriver saves no download anywhere: the link's click is watched in the page, and the
    // bytes read from its address.
    async herunterladen(ausloesen) {
        await this.skript(() => {
            window.zkDownload = null;
            document.addEventListener("click", function runter(e) {
                const a = e.target;
                if (!(a instanceof HTMLAnchorElement) || !a.hasAttribute("download")) return;
                document.removeEventListener("click", runter, true);
                fetch(a.href).then((r) => r.arrayBuffer()).then((b) => {
                    window.zkDownload = { name: a.download, bytes: [...new Uint8Array(b)] };
                });
            }, true);
        });
        await ausloesen();
        await this.warten("window.zkDownload");
        const { name, bytes } = await this.skript(() => window.zkDownload);
        return { name, bytes: Buffer.from(bytes) };
    }
}
