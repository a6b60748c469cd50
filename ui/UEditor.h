// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program editor and its line-number gutter. Lines are the editor's paragraphs (text
// blocks); a wrapped paragraph is one line and gets its number at its first row.

#include "USichten.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QMenu;
class QPainter;

class TEditorfeld final : public QPlainTextEdit, public IProgrammEditor {
    Q_OBJECT
public:
    explicit TEditorfeld(QWidget* parent = nullptr);

    // The machine's view: the empty line after a final line break is not counted.
    int Zeilenzahl() const override;
    std::string Zeile(int index) const override;
    void ZeileMarkieren(int index) override;
    void FokusSetzen() override;
    // Kept until the next frame (MarkenAusgeben): a fast run changes it thousands of times.
    void LaufzeileZeigen(const TLaufzeile& lauf) override;

    // Brings the marks to the screen: the line where the machine stands as a full-width
    // background, the line just executed with a faint outline, the lines with a syntax hint
    // underlined; scrolls the marked line into view.
    void MarkenAusgeben();
    // The reasons why lines would be refused (line index from 0), for the gutter's marks.
    void SetSyntaxhinweise(std::map<int, QString> hinweise);

    int Laufzeile() const { return Lauf.Zeile; }
    const TLaufzeile& Laufstand() const { return Lauf; }
    TLaufmarke Laufmarke() const { return Lauf.Marke; }
    const QString& Laufhinweis() const { return Hinweis; }
    // The line the instruction display names (index from 0), when it is not the marked one;
    // else -1.
    int AusgefuehrteZeile() const;
    const std::map<int, QString>& Syntaxhinweise() const { return Hinweise; }
    // The line the mark is drawn on: a machine standing past the last line is shown there.
    int MarkierteZeile() const;

    // Breakpoints (line index from 0). Each is kept with its line's text block, so that it
    // moves with its line when lines are inserted or deleted above, and goes with it.
    bool Haltepunkt(int index) const;
    void HaltepunktUmschalten(int index);
    void HaltepunkteEntfernen();
    // The lines with a breakpoint, numbered from 1 as the machine counts them.
    std::vector<std::int32_t> Haltepunkte() const;
    bool HatHaltepunkte() const { return MitHaltepunkten; }
    // Adds the commands for a line (index from 0) to the context menus of the editor and
    // the gutter; the window supplies it.
    std::function<void(QMenu& menue, int index)> Menueergaenzung;

    // What a screen reader learns of the marks: the line that runs next and why it is marked,
    // the breakpoints, the lines the transfer would refuse. Set as the accessible
    // description, after the last announcement, whenever it changes; not during a fast run,
    // which would drown the listener (the window asks for it when the run is over).
    QString Markenbeschreibung() const;
    void BeschreibungAktualisieren();
    // Says text in front of the marks' description (see TAnsage).
    void Ansagen(const QString& text);
    // Moves the text cursor to the line where the machine stands (Ctrl+G).
    void ZurLaufzeile();

    // Index (from 0) of the topmost line that is at least partly visible.
    int ErsteSichtbareZeile() const;
    // Top edge of a line's first row in viewport coordinates, for the gutter.
    int OberkanteImSichtfeld(const QTextBlock& block) const;
    QTextBlock ErsterSichtbarerBlock() const { return firstVisibleBlock(); }

signals:
    // Before the editor takes a key, auto-repeats included.
    void TasteGedrueckt(int taste, Qt::KeyboardModifiers umschalt);
    // The line where the machine stands is marked anew (the gutter repaints).
    void LaufmarkeGeaendert();
    // A breakpoint was set or removed, or moved with its line.
    void HaltepunkteGeaendert();

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;
    void contextMenuEvent(QContextMenuEvent* ereignis) override;

private:
    void InhaltGeaendert(int position, int entfernt, int hinzu);
    void Auszeichnen();
    // Where a line lies in the viewport, full width; empty when none is seen.
    QRect Zeilenrechteck(int index) const;

    TLaufzeile Lauf;
    QString Hinweis; // the mark's reason, ready for a tooltip
    bool MarkeNeu = false;
    QRect GemalteMarke;   // where the mark was last painted
    QRect GemalterUmriss; // where the outline of the line just executed was last painted
    std::map<int, QString> Hinweise;
    bool MitHaltepunkten = false;
    QString Ansage; // the last announcement, said in front of the marks
};

// The gutter beside the editor: the numbers of the editor's lines, each at the height of its
// line, redrawn whenever the editor's view changes (scrolling of any kind, typing, resizing).
class TZeilenleiste final : public QFrame {
    Q_OBJECT
public:
    struct TNummer {
        int Nummer; // from 1
        int Oben;   // top edge of its row in the gutter's coordinates
    };

    TZeilenleiste(TEditorfeld& editor, QWidget* parent);

    // The numbers the gutter shows now, from the top; those below its bottom edge are left out.
    std::vector<TNummer> Nummern() const;
    // The reasons for the marks of the line at that height: the tooltip there.
    QString Hinweis(int y) const;
    // The line (index from 0) whose number stands at that height; -1 if none.
    int ZeileBei(int y) const;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    bool event(QEvent* ereignis) override;
    // A click on a line number sets or removes its breakpoint.
    void mousePressEvent(QMouseEvent* ereignis) override;
    void contextMenuEvent(QContextMenuEvent* ereignis) override;

private:
    // The shape of the machine's line in the field at the gutter's left edge.
    static void Zeilenform(QPainter& p, const QRect& feld, TLaufmarke marke, bool aufHaltepunkt);

    TEditorfeld& Editor;
};
