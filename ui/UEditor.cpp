// SPDX-License-Identifier: GPL-3.0-or-later
#include "UEditor.h"

#include "UAnsagen.h"
#include "UMarkenfarben.h"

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
    connect(this, &TEditorfeld::HaltepunkteGeaendert, this,
            &TEditorfeld::BeschreibungAktualisieren);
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
    // From the keyboard the menu belongs to the text cursor's line, and opens there.
    const bool tastatur = ereignis->reason() == QContextMenuEvent::Keyboard;
    const QPoint stelle = tastatur ? cursorRect().center() : ereignis->pos();
    const std::unique_ptr<QMenu> menue(createStandardContextMenu(stelle));
    if (Menueergaenzung) {
        menue->addSeparator();
        Menueergaenzung(*menue, tastatur ? textCursor().blockNumber()
                                         : cursorForPosition(stelle).blockNumber());
    }
    menue->exec(tastatur ? viewport()->mapToGlobal(stelle) : ereignis->globalPos());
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
    BeschreibungAktualisieren();
}

int TEditorfeld::MarkierteZeile() const {
    return ::MarkierteZeile(Lauf, Zeilenzahl());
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
        maler.fillRect(r, Markenfarben::Band(Lauf.Marke));
        // Edges above and below, so that the band does not rest on its colour alone.
        maler.setPen(QPen(Markenfarben::Kante(Lauf.Marke), 1));
        maler.drawLine(r.left(), r.top(), r.right(), r.top());
        maler.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    }
    if (const QRect r = Zeilenrechteck(AusgefuehrteZeile());
        !r.isEmpty() && r.intersects(ereignis->rect())) {
        // The line just executed, which the instruction display names: a faint outline.
        QPainter maler(viewport());
        maler.setPen(QPen(Markenfarben::Umriss(), 1, Qt::DotLine));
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
    // A key the editor has no use for: to the line where the machine stands.
    if (ereignis->key() == Qt::Key_G && ereignis->modifiers() == Qt::ControlModifier) {
        ZurLaufzeile();
        return;
    }
    QPlainTextEdit::keyPressEvent(ereignis);
}

void TEditorfeld::ZurLaufzeile() {
    const QTextBlock block = document()->findBlockByNumber(MarkierteZeile());
    if (!block.isValid())
        return;
    setTextCursor(QTextCursor(block));
    ensureCursorVisible();
}

QString TEditorfeld::Markenbeschreibung() const {
    return QString::fromStdString(
        Ansage::Marken(MarkierteZeile(), Lauf.Hinweis, Haltepunkte(), Hinweise.size(),
                       Hinweise.empty() ? std::string() : Hinweise.begin()->second.toStdString()));
}

void TEditorfeld::BeschreibungAktualisieren() {
    const QString marken = Markenbeschreibung();
    const QString text = Ansage.isEmpty()   ? marken
                         : marken.isEmpty() ? Ansage
                                            : Ansage + QStringLiteral(". ") + marken;
    if (accessibleDescription() != text)
        setAccessibleDescription(text);
}

void TEditorfeld::Ansagen(const QString& text) {
    Ansage = text;
    const QString vorher = accessibleDescription();
    BeschreibungAktualisieren();
    // The same words again are a new announcement all the same.
    if (accessibleDescription() == vorher) {
        setAccessibleDescription(QString());
        setAccessibleDescription(vorher);
    }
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

namespace {

// An arrow pointing at the line, inside a field of 9 by 9 pixels.
QPolygon Pfeil(const QRect& feld) {
    const int mitte = feld.center().y();
    const int h = feld.height() / 2 - 1;
    return QPolygon({QPoint(feld.left() + 2, mitte - h), QPoint(feld.left() + 2 + h + 1, mitte),
                     QPoint(feld.left() + 2, mitte + h)});
}

} // namespace

void TZeilenleiste::Zeilenform(QPainter& p, const QRect& feld, TLaufmarke marke,
                               bool aufHaltepunkt) {
    // On a breakpoint's red dot the shape is white, which stands out from the red.
    const QColor farbe = aufHaltepunkt ? QColor(Qt::white) : Markenfarben::Kante(marke);
    const QRect f = aufHaltepunkt ? feld.adjusted(1, 1, -1, -1) : feld;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(farbe, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(marke == TLaufmarke::Fehler ? QBrush(Qt::NoBrush) : QBrush(farbe));
    switch (marke) {
    case TLaufmarke::Keine:
        break;
    case TLaufmarke::Naechste: // an arrow: here it goes on
        p.drawPolygon(Pfeil(f));
        break;
    case TLaufmarke::Fehler: // a cross: here it stopped
        p.drawLine(f.topLeft() + QPoint(1, 1), f.bottomRight() - QPoint(1, 1));
        p.drawLine(f.bottomLeft() + QPoint(1, -1), f.topRight() + QPoint(-1, 1));
        break;
    case TLaufmarke::Stillstand: // two bars, as a pause: here it stands still
        p.drawRect(QRectF(f.left() + 1.5, f.top() + 1, 1.2, f.height() - 2));
        p.drawRect(QRectF(f.right() - 2.7, f.top() + 1, 1.2, f.height() - 2));
        break;
    }
    p.restore();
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
    for (const TNummer& n : Nummern()) {
        const QRect zeile(innen.left(), n.Oben, innen.width(), hoehe);
        // Each state has a shape of its own at the left edge, so that none rests on colour
        // alone: a dot for a breakpoint, beneath the shape of the machine's line.
        const QRect feld(innen.left() + 1, n.Oben + (hoehe - 9) / 2, 9, 9);
        if (n.Nummer - 1 == markiert) {
            const TLaufmarke marke = Editor.Laufmarke();
            const QRect band(contentsRect().left(), n.Oben, contentsRect().width(), hoehe);
            p.fillRect(band, Markenfarben::Band(marke));
            p.setPen(Markenfarben::Kante(marke));
            p.drawLine(band.topLeft(), band.topRight());
            p.drawLine(band.bottomLeft(), band.bottomRight());
        }
        if (Editor.Haltepunkt(n.Nummer - 1)) {
            p.setPen(Qt::NoPen);
            p.setBrush(Markenfarben::Haltepunkt());
            p.drawEllipse(feld);
        }
        if (n.Nummer - 1 == markiert)
            Zeilenform(p, feld, Editor.Laufmarke(), Editor.Haltepunkt(n.Nummer - 1));
        if (n.Nummer - 1 == ausgefuehrt) {
            // The line just executed, which the instruction display names: a hollow arrow.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Markenfarben::Umriss(), 1));
            p.drawPolygon(Pfeil(feld));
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
