// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAnsage.h"

#include "UEditor.h"

#include <QApplication>

void TAnsage::Sagen(const QString& text) {
    QWidget* fokus = QApplication::focusWidget();
    // The editor's viewport can hold the focus for its editor.
    if (fokus && !qobject_cast<TEditorfeld*>(fokus))
        if (auto* editor = qobject_cast<TEditorfeld*>(fokus->parentWidget()))
            fokus = editor;
    if (Ziel && Ziel != fokus && !qobject_cast<TEditorfeld*>(Ziel.data()))
        Ziel->setAccessibleDescription(Frueher);
    if (!fokus) {
        Ziel = nullptr;
        return;
    }
    if (auto* editor = qobject_cast<TEditorfeld*>(fokus)) {
        editor->Ansagen(text);
        Ziel = editor;
        return;
    }
    if (Ziel != fokus)
        Frueher = fokus->accessibleDescription();
    Ziel = fokus;
    // The same words twice are a change too: the second step of a loop says what the first
    // said, and must be heard again.
    if (fokus->accessibleDescription() == text)
        fokus->setAccessibleDescription(QString());
    fokus->setAccessibleDescription(text);
}
