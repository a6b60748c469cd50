#include "UEditor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

TEditorfeld::TEditorfeld(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control, as in a plain edit control.
    setTabChangesFocus(true);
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

int TEditorfeld::ErsteSichtbareZeile() const {
    return firstVisibleBlock().blockNumber();
}

int TEditorfeld::OberkanteImSichtfeld(const QTextBlock& block) const {
    return qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
}

void TEditorfeld::keyPressEvent(QKeyEvent* ereignis) {
    emit TasteGedrueckt(ereignis->key(), ereignis->modifiers());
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
    for (const TNummer& n : Nummern())
        p.drawText(QRect(innen.left(), n.Oben, innen.width(), hoehe), Qt::AlignRight | Qt::AlignTop,
                   QString::number(n.Nummer));
}
