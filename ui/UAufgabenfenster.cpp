// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAufgabenfenster.h"

#include "UAufgabenpruefung.h"

#include <QBrush>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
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

QString TF_Aufgabe::Zusammenfassung(int bestanden, int faelle) {
    return QStringLiteral("%1 von %2 %3 bestanden")
        .arg(bestanden)
        .arg(faelle)
        .arg(faelle == 1 ? QStringLiteral("Fall") : QStringLiteral("Fällen"));
}

TF_Aufgabe::TF_Aufgabe(TAufgabe aufgabe, const std::vector<std::string>& zeilen, QWidget* parent)
    : QWidget(parent, Qt::Window), Aufgabe(std::move(aufgabe)) {
    setObjectName(QStringLiteral("F_Aufgabe"));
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
    L_Ergebnis = new QLabel(this);
    L_Ergebnis->setObjectName(QStringLiteral("L_Ergebnis"));
    L_Fall = new QLabel(this);
    L_Fall->setObjectName(QStringLiteral("L_Fall"));
    L_Fall->setWordWrap(true);
    BB_Fall = new QPushButton(QStringLiteral("Fall übernehmen"), this);
    BB_Fall->setObjectName(QStringLiteral("BB_Fall"));
    BB_Fall->setEnabled(false);

    auto* unten = new QHBoxLayout;
    unten->addWidget(L_Ergebnis, 1);
    unten->addWidget(BB_Fall);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(SG_Faelle, 1);
    spalte->addLayout(unten);
    spalte->addWidget(L_Fall);

    // Runs here, on lines of its own and machines of its own: the main window's machine is
    // never touched. Every case ends at its step limit, so the wait is bounded.
    const TPruefung pruefung = ZeilenPruefen(Aufgabe, zeilen);
    for (std::size_t i = 0; i < Aufgabe.Faelle.size(); ++i) {
        const TAufgabenfall& fall = Aufgabe.Faelle[i];
        // A program the transfer refuses fails every case for the same reason.
        const bool bestanden = pruefung.Fehler.empty() && pruefung.Ergebnisse[i].Bestanden;
        const QString ergebnis = !pruefung.Fehler.empty() ? Text(pruefung.Fehler)
                                 : bestanden              ? QStringLiteral("bestanden")
                                                          : Text(pruefung.Ergebnisse[i].Grund);
        auto* name = new QTableWidgetItem(Fallname(fall));
        name->setToolTip(QStringLiteral("höchstens %1 Schritte").arg(fall.MaxSchritte) +
                         (fall.Zellen.empty()
                              ? QString()
                              : QStringLiteral("; Eingaben: ") + Text(EingabenListe(fall.Zellen))));
        auto* urteil = new QTableWidgetItem(ergebnis);
        urteil->setToolTip(ergebnis);
        const QBrush farbe(bestanden ? QColor(0xd8, 0xf0, 0xd8) : QColor(0xf8, 0xd8, 0xd8));
        name->setBackground(farbe);
        urteil->setBackground(farbe);
        SG_Faelle->setItem(int(i), 0, name);
        SG_Faelle->setItem(int(i), 1, urteil);
    }
    L_Ergebnis->setText(Zusammenfassung(pruefung.Fehler.empty() ? pruefung.Bestanden() : 0,
                                        int(Aufgabe.Faelle.size())));

    connect(SG_Faelle, &QTableWidget::itemSelectionChanged, this,
            [this] { BB_Fall->setEnabled(!SG_Faelle->selectedItems().isEmpty()); });
    connect(BB_Fall, &QPushButton::clicked, this, &TF_Aufgabe::BB_FallClick);
    connect(SG_Faelle, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        SG_Faelle->selectRow(zeile);
        BB_FallClick();
    });
}

void TF_Aufgabe::BB_FallClick() {
    const QList<QTableWidgetItem*> auswahl = SG_Faelle->selectedItems();
    if (auswahl.isEmpty())
        return;
    const std::size_t i = std::size_t(auswahl.constFirst()->row());
    const TAufgabenfall& fall = Aufgabe.Faelle[i];
    if (Uebernehmen)
        Uebernehmen(fall.Zellen);
    L_Fall->setText(QStringLiteral("Übernommen: ") + Fallname(fall) + QStringLiteral(" – ") +
                    (fall.Zellen.empty()
                         ? QStringLiteral("keine Eingaben")
                         : QStringLiteral("Eingaben ") + Text(EingabenListe(fall.Zellen))) +
                    QStringLiteral(", höchstens %1 Schritte").arg(fall.MaxSchritte));
}
