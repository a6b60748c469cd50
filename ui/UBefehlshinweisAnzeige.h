// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's hover help: resting the mouse on the first word of a line shows the one-line
// explanation of that instruction as a tooltip. It sits on the editor's viewport as an event
// filter, so the editor itself needs no change, and passes on every tooltip that is not its
// own (a comment, a number, an unknown word, anywhere else in the text).

#include "UBefehlshinweis.h"

#include <QObject>
#include <QRect>

class QPlainTextEdit;

class TBefehlshinweisAnzeige final : public QObject {
    Q_OBJECT
public:
    // Installs itself on the editor's viewport and lives as long as the editor.
    TBefehlshinweisAnzeige(QPlainTextEdit& editor, TBefehlshinweise hinweise);

    struct TTreffer {
        QString Hinweis; // empty: none at that point
        QRect Wort;      // the word's area in the viewport
    };
    // The hint at a point of the viewport: only on the word at the very start of a line, and
    // only when that word is a mnemonic of the table.
    TTreffer HinweisBei(const QPoint& imSichtfeld) const;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QPlainTextEdit& Editor;
    TBefehlshinweise Hinweise;
};
