// SPDX-License-Identifier: GPL-3.0-or-later
#include "UEditor.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolTip>

#include <QPaintEvent>
#include <QtMath>

#include <algorithm>
#include <memory>

namespace {

// The mark of a breakpoint on a text block.
struct THaltepunktMarke final : QTextBlockUserData {};

} // namespace

TEditorfeld::TEditorfeld(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control, as in a plain edit control.
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, &TEditorfeld::InhaltGeaendert);
}

bool TEditorfeld::Haltepunkt(int index) const {
    return document()->findBlockByNumber(index).userData() != nullptr;
}

void TEditorfeld::HaltepunktUmschalten(int index) {
    // Only a line of the program can have one, not the empty line after a final line break.
    if (index < 0 || index >= Zeilenzahl())
        return;
    QTextBlock block = document()->findBlockByNumber(index);
    block.setUserData(block.userData() ? nullptr : new THaltepunktMarke);
    MitHaltepunkten = !Haltepunkte().empty();
    emit HaltepunkteGeaendert();
}

void TEditorfeld::HaltepunkteEntfernen() {
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        b.setUserData(nullptr);
    MitHaltepunkten = false;
    emit HaltepunkteGeaendert();
}

std::vector<std::int32_t> TEditorfeld::Haltepunkte() const {
    std::vector<std::int32_t> zeilen;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        if (b.userData())
            zeilen.push_back(b.blockNumber() + 1);
    return zeilen;
}

void TEditorfeld::InhaltGeaendert(int position, int /*entfernt*/, int hinzu) {
    if (!MitHaltepunkten)
        return;
    // Text with line breaks inserted at the start of a line pushes that line down, but its
    // block stays at the top and keeps the mark: the mark goes to where the line's text is.
    QTextBlock vorne = document()->findBlock(position);
    if (hinzu > 0 && vorne.position() == position && vorne.userData()) {
        QTextBlock hinten = document()->findBlock(position + hinzu);
        if (hinten.isValid() && hinten != vorne && hinten.position() == position + hinzu) {
            vorne.setUserData(nullptr);
            hinten.setUserData(new THaltepunktMarke);
        }
    }
    // A deleted line has taken its mark along.
    MitHaltepunkten = !Haltepunkte().empty();
    emit HaltepunkteGeaendert();
}

void TEditorfeld::contextMenuEvent(QContextMenuEvent* ereignis) {
    const std::unique_ptr<QMenu> menue(createStandardContextMenu(ereignis->pos()));
    if (Menueergaenzung) {
        menue->addSeparator();
        Menueergaenzung(*menue, cursorForPosition(ereignis->pos()).blockNumber());
    }
    menue->exec(ereignis->globalPos());
}

int TEditorfeld::Zeilenzahl() const {
    const QTextDocument* d = document();
    int n = d->blockCount();
    if (d->lastBlock().length() <= 1) // only its block separator: empty
        --n;
    return n;
}

std::string TEditorfeld::Zeile(int index) const {
    return document()->findBlockByNumber(index).text().toStdString();
}

void TEditorfeld::ZeileMarkieren(int index) {
    const QTextBlock block = document()->findBlockByNumber(index);
    if (!block.isValid())
        return;
    QTextCursor c(block);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TEditorfeld::FokusSetzen() {
    setFocus(Qt::OtherFocusReason);
}

void TEditorfeld::LaufzeileZeigen(const TLaufzeile& lauf) {
    Lauf = lauf;
    // A run-time error's message separates its lines by CR, as its box does.
    Hinweis = QString::fromStdString(lauf.Hinweis).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    MarkeNeu = true;
}

void TEditorfeld::SetSyntaxhinweise(std::map<int, QString> hinweise) {
    if (hinweise == Hinweise)
        return;
    Hinweise = std::move(hinweise);
    Auszeichnen();
}

QColor TEditorfeld::Markenfarbe(TLaufmarke marke) {
    switch (marke) {
    case TLaufmarke::Keine:
        break;
    case TLaufmarke::Naechste:
        return {255, 240, 150}; // yellow: where the machine stands
    case TLaufmarke::Fehler:
        return {255, 180, 180}; // red: a run-time error stopped the program here
    case TLaufmarke::Stillstand:
        return {255, 200, 120}; // orange: the machine repeats itself for ever
    }
    return {};
}

int TEditorfeld::MarkierteZeile() const {
    if (Lauf.Marke == TLaufmarke::Keine || Lauf.Zeile < 0)
        return -1;
    const int n = Zeilenzahl();
    if (Lauf.Zeile < n)
        return Lauf.Zeile;
    // Past the last line only a machine standing still is worth a mark.
    return Lauf.Marke == TLaufmarke::Stillstand && n > 0 ? n - 1 : -1;
}

int TEditorfeld::AusgefuehrteZeile() const {
    const int zeile = Lauf.Ausgefuehrt;
    return zeile >= 0 && zeile < Zeilenzahl() && zeile != MarkierteZeile() ? zeile : -1;
}

QRect TEditorfeld::Zeilenrechteck(int index) const {
    const QTextBlock block = document()->findBlockByNumber(index);
    if (index < 0 || !block.isValid())
        return {};
    const QRectF r = blockBoundingGeometry(block).translated(contentOffset());
    return QRect(0, qFloor(r.top()), viewport()->width(), qCeil(r.height()));
}

void TEditorfeld::MarkenAusgeben() {
    if (!MarkeNeu)
        return;
    MarkeNeu = false;
    // The marks are painted beneath the text: only the old and the new lines need a repaint,
    // which keeps a fast run's frames cheap.
    viewport()->update(GemalteMarke);
    viewport()->update(GemalterUmriss);
    const QTextBlock block = document()->findBlockByNumber(MarkierteZeile());
    if (block.isValid()) {
        // Scroll, without moving the text cursor, so that the line stands inside the view.
        const int oben = OberkanteImSichtfeld(block);
        const int unten = oben + qRound(blockBoundingGeometry(block).height());
        if (block.blockNumber() < firstVisibleBlock().blockNumber() || oben < 0 ||
            unten > viewport()->height()) {
            const int zeilen = std::max(1, viewport()->height() / fontMetrics().lineSpacing());
            verticalScrollBar()->setValue(std::max(0, block.firstLineNumber() - zeilen / 3));
        }
    }
    GemalteMarke = Zeilenrechteck(MarkierteZeile());
    GemalterUmriss = Zeilenrechteck(AusgefuehrteZeile());
    viewport()->update(GemalteMarke);
    viewport()->update(GemalterUmriss);
    emit LaufmarkeGeaendert();
}

void TEditorfeld::paintEvent(QPaintEvent* ereignis) {
    if (const QRect r = Zeilenrechteck(MarkierteZeile());
        !r.isEmpty() && r.intersects(ereignis->rect())) {
        QPainter maler(viewport());
        maler.fillRect(r, Markenfarbe(Lauf.Marke));
    }
    if (const QRect r = Zeilenrechteck(AusgefuehrteZeile());
        !r.isEmpty() && r.intersects(ereignis->rect())) {
        // The line just executed, which the instruction display names: a faint outline.
        QPainter maler(viewport());
        maler.setPen(QPen(Umrissfarbe(), 1, Qt::DotLine));
        maler.setBrush(Qt::NoBrush);
        maler.drawRect(r.adjusted(0, 0, -1, -1));
    }
    QPlainTextEdit::paintEvent(ereignis);
}

void TEditorfeld::Auszeichnen() {
    // The syntax marks; the machine's line is painted by paintEvent.
    QList<QTextEdit::ExtraSelection> auszeichnungen;
    for (const auto& [zeile, hinweis] : Hinweise) {
        const QTextBlock block = document()->findBlockByNumber(zeile);
        if (!block.isValid())
            continue;
        QTextEdit::ExtraSelection fehler;
        fehler.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        fehler.format.setUnderlineColor(QColor(200, 0, 0));
        fehler.cursor = QTextCursor(block);
        if (block.length() > 1) {
            fehler.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        } else {
            // An empty line has no text to underline: mark its line instead.
            fehler.format.setBackground(QColor(255, 225, 225));
            fehler.format.setProperty(QTextFormat::FullWidthSelection, true);
        }
        auszeichnungen.append(fehler);
    }
    setExtraSelections(auszeichnungen);
}

int TEditorfeld::ErsteSichtbareZeile() const {
    return firstVisibleBlock().blockNumber();
}

int TEditorfeld::OberkanteImSichtfeld(const QTextBlock& block) const {
    return qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
}

void TEditorfeld::keyPressEvent(QKeyEvent* ereignis) {
    emit TasteGedrueckt(ereignis->key(), ereignis->modifiers());
    // Two keys the editor has no use for: F9 sets or removes the breakpoint of the cursor's
    // line, F7 steps back.
    if (ereignis->modifiers() == Qt::NoModifier) {
        if (ereignis->key() == Qt::Key_F9) {
            HaltepunktUmschalten(textCursor().blockNumber());
            return;
        }
        if (ereignis->key() == Qt::Key_F7) {
            emit SchrittZurueckGewuenscht();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(ereignis);
}

TZeilenleiste::TZeilenleiste(TEditorfeld& editor, QWidget* parent)
    : QFrame(parent), Editor(editor) {
    setFrameStyle(editor.frameStyle());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::NoFocus);
    // The view changes with every scroll, edit and cursor blink; all of them come as
    // update requests of the editor's viewport.
    connect(&Editor, &QPlainTextEdit::updateRequest, this, [this] { update(); });
    connect(&Editor, &QPlainTextEdit::blockCountChanged, this, [this] { update(); });
    connect(&Editor, &QPlainTextEdit::textChanged, this, [this] { update(); });
    connect(&Editor, &TEditorfeld::LaufmarkeGeaendert, this, [this] { update(); });
    connect(&Editor, &TEditorfeld::HaltepunkteGeaendert, this, [this] { update(); });
}

std::vector<TZeilenleiste::TNummer> TZeilenleiste::Nummern() const {
    std::vector<TNummer> nummern;
    const int n = Editor.Zeilenzahl();
    // The editor's viewport and the gutter are siblings' children: compare in the parent.
    const int versatz = Editor.viewport()->mapTo(parentWidget(), QPoint(0, 0)).y() - y();
    const int unten = contentsRect().bottom();
    for (QTextBlock block = Editor.ErsterSichtbarerBlock();
         block.isValid() && block.blockNumber() < n; block = block.next()) {
        if (!block.isVisible())
            continue;
        const int oben = Editor.OberkanteImSichtfeld(block) + versatz;
        if (oben > unten)
            break;
        nummern.push_back({block.blockNumber() + 1, oben});
    }
    return nummern;
}

void TZeilenleiste::paintEvent(QPaintEvent* ereignis) {
    QFrame::paintEvent(ereignis);
    QPainter p(this);
    p.setFont(Editor.font());
    p.setClipRect(contentsRect());
    const QRect innen = contentsRect().adjusted(0, 0, -2, 0);
    const int hoehe = QFontMetrics(Editor.font()).height();
    const int markiert = Editor.MarkierteZeile();
    const int ausgefuehrt = Editor.AusgefuehrteZeile();
    const auto& hinweise = Editor.Syntaxhinweise();
    // The arrow of a line: filled for the line that runs next, hollow for the one just run.
    const auto pfeil = [&](const TNummer& n) {
        const int mitte = n.Oben + hoehe / 2;
        return QPolygon({QPoint(innen.left() + 1, mitte - 3), QPoint(innen.left() + 5, mitte),
                         QPoint(innen.left() + 1, mitte + 3)});
    };
    for (const TNummer& n : Nummern()) {
        const QRect zeile(innen.left(), n.Oben, innen.width(), hoehe);
        if (n.Nummer - 1 == markiert) {
            // The line where the machine stands: its colour and an arrow.
            p.fillRect(QRect(contentsRect().left(), n.Oben, contentsRect().width(), hoehe),
                       TEditorfeld::Markenfarbe(Editor.Laufmarke()));
            p.setBrush(Qt::black);
            p.setPen(Qt::NoPen);
            p.drawPolygon(pfeil(n));
        }
        if (n.Nummer - 1 == ausgefuehrt) {
            // The line just executed, which the instruction display names: a hollow arrow.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(TEditorfeld::Umrissfarbe(), 1));
            p.drawPolygon(pfeil(n));
        }
        if (Editor.Haltepunkt(n.Nummer - 1)) {
            // A breakpoint: a red dot at the left edge, beneath the arrow of the machine's line.
            const int d = std::min(hoehe - 2, 9);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(210, 30, 30));
            p.drawEllipse(QRect(innen.left() + 1, n.Oben + (hoehe - d) / 2, d, d));
        }
        const bool falsch = hinweise.count(n.Nummer - 1) > 0;
        p.setPen(falsch ? QColor(200, 0, 0) : palette().color(QPalette::Text));
        QFont schrift = Editor.font();
        schrift.setBold(falsch);
        p.setFont(schrift);
        p.drawText(zeile, Qt::AlignRight | Qt::AlignTop, QString::number(n.Nummer));
    }
}

QString TZeilenleiste::Hinweis(int y) const {
    const int hoehe = QFontMetrics(Editor.font()).height();
    for (const TNummer& n : Nummern()) {
        if (y < n.Oben || y >= n.Oben + hoehe)
            continue;
        QStringList teile;
        if (Editor.Haltepunkt(n.Nummer - 1))
            teile << QStringLiteral("Haltepunkt: Ein vollständiger Lauf hält vor dieser Zeile.");
        if (n.Nummer - 1 == Editor.MarkierteZeile() && !Editor.Laufhinweis().isEmpty())
            teile << Editor.Laufhinweis();
        if (n.Nummer - 1 == Editor.AusgefuehrteZeile())
            teile << QStringLiteral("Zuletzt ausgeführt: Diese Zeile nennt die Befehlsanzeige.");
        if (const auto it = Editor.Syntaxhinweise().find(n.Nummer - 1);
            it != Editor.Syntaxhinweise().end())
            teile << it->second;
        return teile.join(QLatin1Char('\n'));
    }
    return {};
}

int TZeilenleiste::ZeileBei(int y) const {
    const int hoehe = QFontMetrics(Editor.font()).height();
    for (const TNummer& n : Nummern())
        if (y >= n.Oben && y < n.Oben + hoehe)
            return n.Nummer - 1;
    return -1;
}

void TZeilenleiste::mousePressEvent(QMouseEvent* ereignis) {
    if (ereignis->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(ereignis);
    if (const int zeile = ZeileBei(qRound(ereignis->position().y())); zeile >= 0)
        Editor.HaltepunktUmschalten(zeile);
}

void TZeilenleiste::contextMenuEvent(QContextMenuEvent* ereignis) {
    const int zeile = ZeileBei(ereignis->pos().y());
    if (zeile < 0 || !Editor.Menueergaenzung)
        return;
    QMenu menue;
    Editor.Menueergaenzung(menue, zeile);
    menue.exec(ereignis->globalPos());
}

bool TZeilenleiste::event(QEvent* ereignis) {
    if (ereignis->type() != QEvent::ToolTip)
        return QFrame::event(ereignis);
    const auto* hilfe = static_cast<QHelpEvent*>(ereignis);
    const QString text = Hinweis(hilfe->pos().y());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(hilfe->globalPos(), text, this);
    return true;
}
