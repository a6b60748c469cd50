// SPDX-License-Identifier: GPL-3.0-or-later
#include "UQtDialoge.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The machine separates the lines of a message by CR alone, which a Qt label does not break.
QString Zeilen(QString text) {
    // The pairs go first: "a\r\nb" becomes "a\nb". Replacing a lone CR first would give "a\n\nb",
    // with an empty line between.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Runs until a button closes the box and returns that button; the message and question methods
// below all end here. When the box is closed by Escape, exec returns the button Qt picks as escape
// button: the only one, else Cancel, else a single No.
QMessageBox::StandardButton Box(QWidget* fenster, QMessageBox::Icon symbol, const QString& text,
                                QMessageBox::StandardButtons knoepfe,
                                QMessageBox::StandardButton vorgabe,
                                const QString& titel = Anwendungstitel()) {
    QMessageBox box(symbol, titel, Zeilen(text), knoepfe, fenster);
    // With Qt's automatic detection, a text that looks like markup would be rendered as such and
    // lose its line breaks.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(vorgabe);
    box.setWindowModality(Qt::ApplicationModal);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// The start path of a file dialog: "/a" and "b.txt" give "/a/b.txt". An absolute Dateiname is
// taken as it is, without Verzeichnis.
QString Vollstaendig(const TDateiDialog& d) {
    if (d.Dateiname.isEmpty())
        return d.Verzeichnis;
    return QDir(d.Verzeichnis).filePath(d.Dateiname);
}

std::optional<QString> Datei(QWidget* fenster, const TDateiDialog& d, QFileDialog::AcceptMode art) {
    QFileDialog dialog(fenster, QString(), Vollstaendig(d), d.Filter);
    dialog.setObjectName(art == QFileDialog::AcceptOpen ? QStringLiteral("OD_Prog")
                                                        : QStringLiteral("SD_Prog"));
    dialog.setAcceptMode(art);
    // Neither dialog requires the file to exist: a load of a missing file reports it itself.
    dialog.setFileMode(QFileDialog::AnyFile);
    // With the suffix "txt", a typed "probe" comes back as "probe.txt"; a name that has a suffix
    // keeps it.
    if (!d.Endung.isEmpty())
        dialog.setDefaultSuffix(d.Endung);
    // Replacing a file is asked by the save command itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The empty check guards constFirst below, which needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

void TQtDialoge::Meldung(const QString& text) {
    Box(Fenster, QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

void TQtDialoge::Nachricht(const QString& titel, const QString& text) {
    Box(Fenster, QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok, titel);
}

void TQtDialoge::Fehler(const QString& text) {
    Box(Fenster, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

IDialoge::TAntwort TQtDialoge::Frage(const QString& text) {
    switch (Box(Fenster, QMessageBox::Question, text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return TAntwort::Ja;
    case QMessageBox::No:
        return TAntwort::Nein;
    // Cancel and Escape both arrive here, so a dismissed question never counts as Yes or No.
    default:
        return TAntwort::Abbrechen;
    }
}

// No is the default button and also what Escape yields, so only a deliberate Yes returns true.
bool TQtDialoge::JaNein(const QString& text) {
    return Box(Fenster, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> TQtDialoge::DateiOeffnen(const TDateiDialog& dialog) {
    return Datei(Fenster, dialog, QFileDialog::AcceptOpen);
}

std::optional<QString> TQtDialoge::DateiSpeichern(const TDateiDialog& dialog) {
    return Datei(Fenster, dialog, QFileDialog::AcceptSave);
}

// The dialog works on the caller's printer: after true, drucker carries the chosen settings.
bool TQtDialoge::Drucken(QPrinter& drucker) {
    QPrintDialog dialog(&drucker, Fenster);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // Printer and copies only.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> TQtDialoge::Text(const QString& titel, const QString& beschriftung,
                                        const QString& vorgabe) {
    // Tells a cancelled input from a confirmed empty one: the first gives nullopt, the second an
    // optional holding an empty string.
    bool ok = false;
    const QString text =
        QInputDialog::getText(Fenster, titel, beschriftung, QLineEdit::Normal, vorgabe, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}
