// SPDX-License-Identifier: GPL-3.0-or-later
#include "UEingabenmarke.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QPolygon>

namespace {
// Paints a small triangle over a scroll area and keeps it in the top right corner of the viewport:
// SetEingaben decides whether it shows and what its tooltip says, and the event filter calls
// Platzieren again whenever the viewport is moved or resized.
constexpr int Groesse = 12;
}

TEingabenmarke::TEingabenmarke(QAbstractScrollArea& gitter)
    : QWidget(&gitter), Sichtfeld(gitter.viewport()) {
    setObjectName(QStringLiteral("Eingabenmarke"));
    setFixedSize(Groesse, Groesse);
    // The viewport moves when a scroll bar comes or goes; the mark stays in its corner.
    Sichtfeld->installEventFilter(this);
    hide();
}

void TEingabenmarke::SetEingaben(const TZellvorgaben& eingaben) {
    setToolTip(eingaben.empty() ? QString()
                                : QStringLiteral("Eingaben: ") +
                                      QString::fromStdString(EingabenListe(eingaben)));
    setVisible(!eingaben.empty());
    if (!eingaben.empty()) {
        Platzieren();
        raise();
    }
}

void TEingabenmarke::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);
    maler.setBrush(QColor(0xe0, 0x70, 0x00));
    maler.drawPolygon(QPolygon({QPoint(0, 0), QPoint(Groesse, 0), QPoint(Groesse, Groesse)}));
}

bool TEingabenmarke::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == Sichtfeld &&
        (ereignis->type() == QEvent::Resize || ereignis->type() == QEvent::Move))
        Platzieren();
    return QWidget::eventFilter(objekt, ereignis);
}

void TEingabenmarke::Platzieren() {
    if (!Sichtfeld)
        return;
    const QRect v = Sichtfeld->geometry();
    // QRect::right() is the last column inside, so 1 is added to reach the edge: a viewport from x
    // 1 with width 500 has right() 500, and the mark goes to 501 - 12 = 489.
    move(v.right() + 1 - Groesse, v.top());
}
