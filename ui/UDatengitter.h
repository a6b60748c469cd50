// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The trace grid SG_Daten: the machine writes into TGitter (the grid's content, TProtokoll);
// TProtokollModell shows it in the view TProtokollAnsicht and catches up with it only when the
// window draws a frame (Abgleichen): one beginInsertRows for all rows added since the last frame,
// a model reset only when the machine has reset the grid.

#include "UProtokoll.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>

// The grid as the machine sees it. Besides passing every write on to the content it notes the
// smallest row count since the model last caught up, so that a reset followed by new rows
// between two frames is not taken for rows merely appended.
class TGitter final : public IDatengitter {
public:
    TGitter() { Inhalt.HerkunftFuehren(); }

    void SetZeilenzahl(std::int32_t zeilen) override;
    void SetFesteZeilen(std::int32_t feste) override { Inhalt.SetFesteZeilen(feste); }
    void KopfzeileSchreiben() override { Inhalt.KopfzeileSchreiben(); }
    void LetzteZeileSchreiben(const std::int32_t* zellen) override {
        Inhalt.LetzteZeileSchreiben(zellen);
    }
    // Only adds rows: nothing the model has shown goes away.
    void ZeileAnfuegen(int spalte, std::int32_t wert) override {
        Inhalt.ZeileAnfuegen(spalte, wert);
    }
    void ZeileStammtVon(std::int32_t programmzeile, std::int64_t schritt) override {
        Inhalt.ZeileStammtVon(programmzeile, schritt);
    }
    void ZeilenKuerzen(std::int32_t zeilen) override;

    // Where a grid row came from: the column its store changed (-1: not known), the program
    // line of the store (0: not known) and its step.
    int GeaenderteSpalte(std::int32_t zeile) const { return Inhalt.GeaenderteSpalte(zeile); }
    std::int32_t Programmzeile(std::int32_t zeile) const { return Inhalt.Programmzeile(zeile); }
    std::int64_t Schritt(std::int32_t zeile) const { return Inhalt.Schritt(zeile); }

    const TProtokoll& Protokoll() const { return Inhalt; }
    std::int32_t KleinsteZeilenzahl() const { return Kleinste; }
    void KleinsteVergessen() { Kleinste = Inhalt.Zeilenzahl(); }

private:
    TProtokoll Inhalt;
    std::int32_t Kleinste = Inhalt.Zeilenzahl();
};

class TProtokollModell final : public QAbstractTableModel {
    Q_OBJECT
public:
    TProtokollModell(TGitter& gitter, QObject* parent = nullptr);

    // Brings the model up to the grid's content.
    void Abgleichen();
    // Row 0 of the grid is the header (shown as the view's horizontal header).
    bool MitKopf() const { return Kopf; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text of a model cell as the grid shows it.
    QString Text(int zeile, int spalte) const;
    // Where a model row came from, as its tooltip says: "Zeile 10: store 2 – Schritt 57".
    QString Herkunft(int zeile) const;
    // The program line (from 1) whose store made a model row; 0 if not known.
    std::int32_t Programmzeile(int zeile) const;
    // The text of a program line (from 1), for the tooltips.
    std::function<QString(std::int32_t)> Zeilentext;

signals:
    void KopfUmgeschaltet(bool mitKopf);

private:
    using TZeile = std::array<std::int32_t, IDatengitter::Spalten>;
    std::int32_t GitterZeile(int modellzeile) const { return modellzeile + (Kopf ? 1 : 0); }
    int ModellZeile(std::int32_t gitterzeile) const { return gitterzeile - (Kopf ? 1 : 0); }
    std::int32_t Wert(std::int32_t gitterzeile, int spalte) const;

    TGitter& Gitter;
    bool Kopf = false;
    std::int32_t Gezeigt = 0; // grid rows the model has announced
    std::uint64_t Stand = 0;
    // Rows above the last one never change until the grid is reset; the view asks for the
    // same few rows over and over while it paints.
    mutable std::unordered_map<std::int32_t, TZeile> Zeilenspeicher;
};

// The header of the trace grid: the text centred without the style's margins, so that
// "C[999]" reads whole in a column of 35 pixels.
class TKopfzeile final : public QHeaderView {
    Q_OBJECT
public:
    explicit TKopfzeile(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// Paints a cell as plain text, cut at the cell's edge as a string grid does, and shows its
// whole text as a tooltip when the column is too narrow for it. Plain painting keeps a
// frame of a fast run cheap: the styled delegate asks the model for a dozen roles per cell.
class TZellenhinweis final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* ereignis, QAbstractItemView* ansicht,
                   const QStyleOptionViewItem& option, const QModelIndex& index) override;
    // Whether the text needs more room than the cell gives it.
    static bool ZuBreit(const QString& text, const QStyleOptionViewItem& option);
};
