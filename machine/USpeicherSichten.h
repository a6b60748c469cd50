// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// In-memory implementations of the machine's views, for the runner and the tests.

#include "USichten.h"
#include "UTypen.h"

#include <string>
#include <vector>

class TZeilenEditor final : public IProgrammEditor {
public:
    std::vector<std::string> Zeilen;
    int Markiert = -1;
    int Fokussiert = 0; // how often the focus was given

    int Zeilenzahl() const override { return static_cast<int>(Zeilen.size()); }
    std::string Zeile(int index) const override { return Zeilen.at(static_cast<size_t>(index)); }
    void ZeileMarkieren(int index) override { Markiert = index; }
    void FokusSetzen() override { ++Fokussiert; }
    // The marks where the machine stands, as the window would show them.
    TLaufzeile Lauf;
    void LaufzeileZeigen(const TLaufzeile& lauf) override { Lauf = lauf; }
};

class TTextFeld final : public ITextFeld {
public:
    std::string Text;
    void SetText(std::string_view text) override { Text.assign(text); }
};

class TMeldungsliste final : public IMeldungen {
public:
    std::vector<std::string> Texte;
    void Meldung(std::string_view text) override { Texte.emplace_back(text); }
};
