// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAufgabenfenster.h"

#include <QBrush>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

QString Fallname(const TAufgabenfall& fall) {
    return Text(fall.Name); // the reader requires one
}

} // namespace

// The noun follows the total and not the number passed: "1 von 1 Fall bestanden", but "1 von 3
// Fällen bestanden".
QString TF_Aufgabe::Zusammenfassung(int bestanden, int faelle) {
    return QStringLiteral("%1 von %2 %3 bestanden")
        .arg(bestanden)
        .arg(faelle)
        .arg(faelle == 1 ? QStringLiteral("Fall") : QStringLiteral("Fällen"));
}

// Builds the window and fills one row per case before the checking thread starts, because the
// verdicts are written into those rows. Qt::Window makes it a window of its own even with a
// parent.
TF_Aufgabe::TF_Aufgabe(TAufgabe aufgabe, std::vector<std::string> zeilen, QWidget* parent)
    : QWidget(parent, Qt::Window), Aufgabe(std::move(aufgabe)) {
    setObjectName(QStringLiteral("F_Aufgabe"));
    // Closing deletes the object and so runs the destructor that ends the thread. The window must
    // therefore be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Aufgabe prüfen – ") + Text(Aufgabe.Titel));
    resize(640, 320);

    SG_Faelle = new QTableWidget(int(Aufgabe.Faelle.size()), 2, this);
    SG_Faelle->setObjectName(QStringLiteral("SG_Faelle"));
    SG_Faelle->setHorizontalHeaderLabels({QStringLiteral("Fall"), QStringLiteral("Ergebnis")});
    SG_Faelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Faelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_Faelle->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Faelle->verticalHeader()->setVisible(false);
    SG_Faelle->horizontalHeader()->setStretchLastSection(true);
    SG_Faelle->setColumnWidth(0, 240);
    L_Ergebnis = new QLabel(QStringLiteral("Die Fälle werden geprüft …"), this);
    L_Ergebnis->setObjectName(QStringLiteral("L_Ergebnis"));
    L_Fall = new QLabel(this);
    L_Fall->setObjectName(QStringLiteral("L_Fall"));
    L_Fall->setWordWrap(true);
    BB_Abbrechen = new QPushButton(QStringLiteral("Prüfung abbrechen"), this);
    BB_Abbrechen->setObjectName(QStringLiteral("BB_Abbrechen"));
    BB_Fall = new QPushButton(QStringLiteral("Fall übernehmen"), this);
    BB_Fall->setObjectName(QStringLiteral("BB_Fall"));
    BB_Fall->setEnabled(false);

    auto* unten = new QHBoxLayout;
    unten->addWidget(L_Ergebnis, 1);
    unten->addWidget(BB_Abbrechen);
    unten->addWidget(BB_Fall);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(SG_Faelle, 1);
    spalte->addLayout(unten);
    spalte->addWidget(L_Fall);

    // Both cells of every row need an item here, since Urteil uses them without testing for null.
    // Row i is case i throughout the class.
    for (std::size_t i = 0; i < Aufgabe.Faelle.size(); ++i) {
        const TAufgabenfall& fall = Aufgabe.Faelle[i];
        auto* name = new QTableWidgetItem(Fallname(fall));
        name->setToolTip(QStringLiteral("höchstens %1 Schritte").arg(fall.MaxSchritte) +
                         (fall.Zellen.empty()
                              ? QString()
                              : QStringLiteral("; Eingaben: ") + Text(EingabenListe(fall.Zellen))));
        SG_Faelle->setItem(int(i), 0, name);
        SG_Faelle->setItem(int(i), 1, new QTableWidgetItem(QStringLiteral("wird geprüft …")));
    }

    // The button follows the selection, so it can be pressed only when there is a case to take
    // over.
    connect(SG_Faelle, &QTableWidget::itemSelectionChanged, this,
            [this] { BB_Fall->setEnabled(!SG_Faelle->selectedItems().isEmpty()); });
    connect(BB_Fall, &QPushButton::clicked, this, &TF_Aufgabe::BB_FallClick);
    connect(BB_Abbrechen, &QPushButton::clicked, this, &TF_Aufgabe::BB_AbbrechenClick);
    connect(SG_Faelle, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        // BB_FallClick reads the selection, so the clicked row has to be selected first.
        SG_Faelle->selectRow(zeile);
        BB_FallClick();
    });

    // The cases run on lines of their own and machines of their own: the main window's
    // machine is never touched. Their verdicts come back through the event loop, so a window
    // that is gone hears nothing (its destructor stops and waits for the thread first).
    Pruefer = std::thread([this, zeilen = std::move(zeilen)] {
        const auto melden = [this](std::size_t i, const TFallergebnis& e) {
            // Widgets may be touched only in the GUI thread, so the call is queued there. The
            // result is captured by copy because the reference may be gone by the time the call
            // runs.
            QMetaObject::invokeMethod(
                this, [this, i, e] { FallZeigen(i, e); }, Qt::QueuedConnection);
        };
        TPruefung pruefung = ZeilenPruefen(Aufgabe, zeilen, &Halt, melden);
        // Posted after all the verdicts and to the same object, so PruefungZeigen runs once every
        // FallZeigen is done.
        QMetaObject::invokeMethod(
            this, [this, pruefung = std::move(pruefung)] { PruefungZeigen(pruefung); },
            Qt::QueuedConnection);
    });
}

// Halt is set before the wait, or closing the window could block until all remaining cases have
// run. Destroying a std::thread that is still joinable ends the program, hence the join; after
// PruefungZeigen the thread is already joined and the test skips it.
TF_Aufgabe::~TF_Aufgabe() {
    Halt = true;
    if (Pruefer.joinable())
        Pruefer.join();
}

void TF_Aufgabe::BB_AbbrechenClick() {
    // Only asks the thread to stop. The closing summary still arrives through PruefungZeigen,
    // which marks the cases left over.
    Halt = true;
    BB_Abbrechen->setEnabled(false);
}

void TF_Aufgabe::Urteil(std::size_t fall, const QString& text, const QColor& farbe) {
    QTableWidgetItem* urteil = SG_Faelle->item(int(fall), 1);
    urteil->setText(text);
    // The tooltip repeats the text, as a long reason may not fit in the column.
    urteil->setToolTip(text);
    urteil->setBackground(farbe);
    SG_Faelle->item(int(fall), 0)->setBackground(farbe);
}

void TF_Aufgabe::FallZeigen(std::size_t fall, const TFallergebnis& ergebnis) {
    if (ergebnis.Bestanden)
        Urteil(fall, QStringLiteral("bestanden"), QColor(0xd8, 0xf0, 0xd8));
    else
        Urteil(fall, Text(ergebnis.Grund), QColor(0xf8, 0xd8, 0xd8));
}

// Runs once, as the last call from the thread, and settles the rows that received no verdict.
void TF_Aufgabe::PruefungZeigen(const TPruefung& pruefung) {
    Pruefer.join(); // it has nothing left to do but return
    const int faelle = int(Aufgabe.Faelle.size());
    if (!pruefung.Fehler.empty()) {
        // A program the transfer refuses fails every case for the same reason.
        for (std::size_t i = 0; i < Aufgabe.Faelle.size(); ++i)
            Urteil(i, Text(pruefung.Fehler), QColor(0xf8, 0xd8, 0xd8));
        L_Ergebnis->setText(Zusammenfassung(0, faelle));
    } else {
        // After a stop there are fewer results than cases: with 5 cases and 2 results, rows 2 to 4
        // are marked here.
        for (std::size_t i = pruefung.Ergebnisse.size(); i < Aufgabe.Faelle.size(); ++i)
            Urteil(i, QStringLiteral("nicht geprüft"), QColor(Qt::white));
        L_Ergebnis->setText(
            Zusammenfassung(pruefung.Bestanden(), faelle) +
            (pruefung.Unterbrochen ? QStringLiteral(" – Prüfung abgebrochen") : QString()));
    }
    BB_Abbrechen->setEnabled(false);
    // Emitted last, so a listener finds the table and the summary complete.
    emit Geprueft();
}

void TF_Aufgabe::BB_FallClick() {
    const QList<QTableWidgetItem*> auswahl = SG_Faelle->selectedItems();
    if (auswahl.isEmpty())
        return;
    // Whole rows and only one at a time can be selected, so all selected items share a row and the
    // first is enough.
    const std::size_t i = std::size_t(auswahl.constFirst()->row());
    const TAufgabenfall& fall = Aufgabe.Faelle[i];
    // The callback may be unset, and calling an empty one would throw. It receives just the cell
    // inputs; the step limit only appears in the label below.
    if (Uebernehmen)
        Uebernehmen(fall.Zellen);
    L_Fall->setText(QStringLiteral("Übernommen: ") + Fallname(fall) + QStringLiteral(" – ") +
                    (fall.Zellen.empty()
                         ? QStringLiteral("keine Eingaben")
                         : QStringLiteral("Eingaben ") + Text(EingabenListe(fall.Zellen))) +
                    QStringLiteral(", höchstens %1 Schritte").arg(fall.MaxSchritte));
}
