// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The accumulator field and the instruction label as the machine sees them. The machine
// writes at every step; the adapter keeps the latest text and hands it to the widget only
// when the window draws a frame (Ausgeben), so a fast run costs no widget update per step.

#include "USichten.h"

#include <string>

class QLabel;
class QLineEdit;

class TTextAnzeige final : public ITextFeld {
public:
    explicit TTextAnzeige(QLineEdit& feld);
    explicit TTextAnzeige(QLabel& feld);

    void SetText(std::string_view text) override;
    // The latest text, also when it has not reached the widget yet.
    const std::string& Text() const { return Aktuell; }
    // Hands a changed text to the widget.
    void Ausgeben();

private:
    QLineEdit* Feld = nullptr;
    QLabel* Beschriftung = nullptr;
    std::string Aktuell;
    bool Neu = false;
};
