// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The machine as a page hosts it: the views in memory and the window's commands on them, each
// doing with the machine and the run controller what the window's command does, so that the
// page shows what the window would.

#include "UEingaben.h"
#include "ULaufanzeige.h"
#include "ULaufsteuerung.h"
#include "UMaschineImSpeicher.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TKern {
public:
    // The box when memory runs out during a run, outside the trace.
    static constexpr const char* ArbeitsspeicherMeldung =
        "Zu wenig Arbeitsspeicher.\rProgramm wird abgebrochen.";

    TKern();

    // Laden: the file's lines replace the editor's; throws ELadefehler, the editor unchanged.
    void Laden(std::string_view bytes);
    // Laden without a file: the window resets the machine all the same.
    void LadenAbgebrochen();
    // An edit: new lines, the machine reset.
    void ZeilenSetzen(std::vector<std::string> zeilen);
    // "Übergeben": after a transfer that succeeded the inputs are set, as the window sets them.
    bool Uebergeben();
    bool Schritt();
    bool SchrittZurueck();
    void Zuruecksetzen();
    // "Eingaben …": the dialog's text replaces the inputs; an empty text clears them. A bad
    // entry keeps the old ones and throws EEingaben with the window's message.
    void EingabenSetzen(std::string_view text);
    const TZellvorgaben& Eingaben() const { return Eingaben_; }

    // A full run in batches: the refusal or the end, nothing while it goes on.
    std::optional<TLaufende> Starten(std::int64_t grenze, std::int32_t bisZeile);
    std::optional<TLaufende> Weiter(std::int64_t schritte, std::int64_t ns);

    // The messages not read yet; reading marks them read.
    std::vector<std::string> NeueMeldungen();
    // The same, each with the box the window shows it in: an error box or a message box.
    struct TBox {
        bool Fehler;
        std::string Text;
    };
    std::vector<TBox> NeueBoxen();

    // What a screen reader hears after the last command (see Ansage); reading clears it, so
    // each announcement is handed out once.
    std::string NeueAnsage();
    // The editor's marks as text: the machine's line, the breakpoints, the lines that keep
    // the program from being transferred.
    std::string Markenbeschreibung() const;

    const char* Status() const { return Status_; }
    TMaschineImSpeicher& Sichten() { return M; }
    const TMaschineImSpeicher& Sichten() const { return M; }
    TLaufsteuerung& Steuerung() { return Steuerung_; }
    const TLaufsteuerung& Steuerung() const { return Steuerung_; }

private:
    void Bearbeitet();
    void Laufende(TLaufende ende);
    void EndeZeigen(TEndeAnzeige anzeige);
    void AusstehendesZeigen();

    TMaschineImSpeicher M;
    TLaufsteuerung Steuerung_{M.Maschine};
    const char* Status_;
    TZellvorgaben Eingaben_;
    std::string Ansage_;
    std::size_t Gelesen = 0;      // messages handed out
    std::set<std::size_t> Fehler; // the messages the window shows in an error box
    // A command's end display, held back while its messages are unread.
    std::optional<TEndeAnzeige> Ausstehend;
};
