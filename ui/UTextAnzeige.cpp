// SPDX-License-Identifier: GPL-3.0-or-later
#include "UTextAnzeige.h"

#include <QLabel>
#include <QLineEdit>

TTextAnzeige::TTextAnzeige(QLineEdit& feld) : Feld(&feld) {}

TTextAnzeige::TTextAnzeige(QLabel& feld) : Beschriftung(&feld) {}

void TTextAnzeige::SetText(std::string_view text) {
    Aktuell.assign(text);
    Neu = true;
}

void TTextAnzeige::Ausgeben() {
    if (!Neu)
        return;
    Neu = false;
    const QString text = QString::fromStdString(Aktuell);
    // Compared with the widget, not with the last text: a user may have typed into the field.
    if (Feld && Feld->text() != text)
        Feld->setText(text);
    else if (Beschriftung && Beschriftung->text() != text) {
        Beschriftung->setText(text);
        // The label is named for what it is ("Befehl"); a screen reader finds what it shows
        // in its description.
        Beschriftung->setAccessibleDescription(text);
    }
}
