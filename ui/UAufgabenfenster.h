// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window of "Aufgabe prüfen": every case of a task run on the program's lines by the task
// library, as the runner's --aufgabe runs them, one row per case with its verdict. A case can
// be taken into the main window as its inputs. The cases run on a thread of their own, so that
// a long case never holds up the window; closing the window or "Prüfung abbrechen" stops them.

#include "UAufgabe.h"
#include "UAufgabenpruefung.h"
#include "UEingaben.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class QColor;
class QLabel;
class QPushButton;
class QTableWidget;

class TF_Aufgabe final : public QWidget {
    Q_OBJECT
public:
    TF_Aufgabe(TAufgabe aufgabe, std::vector<std::string> zeilen, QWidget* parent);
    ~TF_Aufgabe() override;
    TF_Aufgabe(const TF_Aufgabe&) = delete;
    TF_Aufgabe& operator=(const TF_Aufgabe&) = delete;

    QTableWidget* SG_Faelle;
    QLabel* L_Ergebnis;
    QLabel* L_Fall;
    QPushButton* BB_Fall;
    QPushButton* BB_Abbrechen;

    // Whether the cases are still being checked.
    bool Prueft() const { return Pruefer.joinable(); }
    // Stops the check; the cases not yet done read "nicht geprüft".
    void BB_AbbrechenClick();

    // Receives the presets of the case taken over.
    std::function<void(const TZellvorgaben&)> Uebernehmen;

    // Takes the selected case over; nothing without one.
    void BB_FallClick();

    // "3 von 4 Fällen bestanden".
    static QString Zusammenfassung(int bestanden, int faelle);

signals:
    // Every case has its verdict, or the check was stopped.
    void Geprueft();

private:
    void FallZeigen(std::size_t fall, const TFallergebnis& ergebnis);
    void PruefungZeigen(const TPruefung& pruefung);
    void Urteil(std::size_t fall, const QString& text, const QColor& farbe);

    const TAufgabe Aufgabe;
    std::atomic<bool> Halt{false};
    std::thread Pruefer; // last: it starts once everything it uses is there
};
