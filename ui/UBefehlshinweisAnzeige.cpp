// SPDX-License-Identifier: GPL-3.0-or-later
#include "UBefehlshinweisAnzeige.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

TBefehlshinweisAnzeige::TBefehlshinweisAnzeige(QPlainTextEdit& editor, TBefehlshinweise hinweise)
    : QObject(&editor), Editor(editor), Hinweise(std::move(hinweise)) {
    Editor.viewport()->installEventFilter(this);
}

TBefehlshinweisAnzeige::TTreffer
TBefehlshinweisAnzeige::HinweisBei(const QPoint& imSichtfeld) const {
    const QTextBlock block = Editor.cursorForPosition(imSichtfeld).block();
    const QString zeile = block.text();
    qsizetype ende = 0;
    while (ende < zeile.size() && !zeile.at(ende).isSpace())
        ++ende;
    QString hinweis = Hinweise.Hinweis(zeile.left(ende));
    if (ende == 0 || hinweis.isEmpty())
        return {};
    // cursorForPosition finds the nearest position also beside or below the text: the point
    // must lie on the word itself, which is on the line's first row.
    QTextCursor anfang(block), schluss(block);
    schluss.setPosition(block.position() + static_cast<int>(ende));
    const QRect a = Editor.cursorRect(anfang);
    const QRect s = Editor.cursorRect(schluss);
    if (s.top() != a.top())
        return {};
    const QRect wort(QPoint(a.left(), a.top()), QPoint(s.left() - 1, a.bottom()));
    if (!wort.contains(imSichtfeld))
        return {};
    return {std::move(hinweis), wort};
}

bool TBefehlshinweisAnzeige::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() != QEvent::ToolTip || objekt != Editor.viewport())
        return false;
    const auto* hilfe = static_cast<QHelpEvent*>(ereignis);
    const TTreffer t = HinweisBei(hilfe->pos());
    if (t.Hinweis.isEmpty())
        return false;
    // As rich text the tooltip wraps a long explanation instead of running across the screen;
    // it goes once the mouse leaves the word.
    QToolTip::showText(hilfe->globalPos(), Qt::convertFromPlainText(t.Hinweis), Editor.viewport(),
                       t.Wort);
    return true;
}
