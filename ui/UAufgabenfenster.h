// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window of "Aufgabe prüfen": every case of a task run on the program's lines by the task
// library, as the runner's --aufgabe runs them, one row per case with its verdict. A case can
// be taken into the main window as its inputs.

#include "UAufgabe.h"
#include "UEingaben.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

class TF_Aufgabe final : public QWidget {
    Q_OBJECT
public:
    TF_Aufgabe(TAufgabe aufgabe, const std::vector<std::string>& zeilen, QWidget* parent);

    QTableWidget* SG_Faelle;
    QLabel* L_Ergebnis;
    QLabel* L_Fall;
    QPushButton* BB_Fall;

    // Receives the presets of the case taken over.
    std::function<void(const TZellvorgaben&)> Uebernehmen;

    // Takes the selected case over; nothing without one.
    void BB_FallClick();

    // "3 von 4 Fällen bestanden".
    static QString Zusammenfassung(int bestanden, int faelle);

private:
    TAufgabe Aufgabe;
};
