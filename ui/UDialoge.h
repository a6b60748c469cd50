// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>

// Every modal box and dialog the main window shows goes through this interface, so that the
// tests can answer them by script and the window never blocks on a real box there.

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

// The settings of an open or save dialog.
struct TDateiDialog {
    QString Verzeichnis; // the folder it opens in
    QString Dateiname;   // the name it shows when it opens
    QString Filter;      // Qt's filter syntax, e.g. "Zifferkistenprogramm (*.zkp *)"
    QString Endung;      // appended to a name typed without one, e.g. "zkp"
};

class IDialoge {
public:
    enum class TAntwort { Ja, Nein, Abbrechen };

    virtual ~IDialoge() = default;

    // A message of the program's own: no icon, one OK button, the application's title.
    virtual void Meldung(const QString& text) = 0;
    // The same under a caption of its own (the info box); without one it is a message.
    virtual void Nachricht(const QString& /*titel*/, const QString& text) { Meldung(text); }
    // The standard error box: error icon, one OK button, the application's title. The text
    // arrives complete (see Fehlertext).
    virtual void Fehler(const QString& text) = 0;
    // A question with Ja / Nein / Abbrechen; closing the box counts as Abbrechen.
    virtual TAntwort Frage(const QString& text) = 0;
    // A question with Ja / Nein; closing the box counts as Nein.
    virtual bool JaNein(const QString& text) = 0;
    // The chosen file, or nothing when the dialog was cancelled.
    virtual std::optional<QString> DateiOeffnen(const TDateiDialog& dialog) = 0;
    virtual std::optional<QString> DateiSpeichern(const TDateiDialog& dialog) = 0;
    // A line of text under a caption and a label, starting with `vorgabe`; nothing when it was
    // cancelled. Dialogs that show nothing cancel it.
    virtual std::optional<QString> Text(const QString& /*titel*/, const QString& /*beschriftung*/,
                                        const QString& /*vorgabe*/) {
        return std::nullopt;
    }
    // The print dialog on the given printer; false when it was cancelled.
    virtual bool Drucken(QPrinter& drucker) = 0;
    // The window the boxes belong to, once it exists.
    virtual void SetFenster(QWidget*) {}
};

// The application's title: the executable's file name without its extension, every letter
// after the first in lower case ("ZIFFERKISTE.EXE" -> "Zifferkiste").
QString Anwendungstitel(const QString& programmdatei);
// The title of the running program.
QString Anwendungstitel();

// The message of an error that ended a command or the start, in German: our own errors with
// their whole text, running out of memory, and the platform's messages.
QString Fehlermeldung(std::exception_ptr fehler);

// The error box's text: a full stop is appended unless the message ends in one or in a
// character with a lower code (a blank, "!", ")" ...). An empty message stays empty.
QString Fehlertext(const QString& meldung);
