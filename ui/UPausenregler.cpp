// SPDX-License-Identifier: GPL-3.0-or-later
#include "UPausenregler.h"

#include "UMarkenfarben.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

namespace {

// Two pixels around the bar, outside it: the bar keeps its place and size.
class TRahmen final : public QWidget {
public:
    explicit TRahmen(QWidget* eltern) : QWidget(eltern) {
        // The frame is raised above its siblings and overlaps the strip around the bar, so mouse
        // events have to pass through to what lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(Markenfarben::Auswahl(), 2));
        p.setBrush(Qt::NoBrush);
        // A 2-pixel pen is centred on its path, so the path runs 1 pixel inside the edge: in a
        // widget 104 wide it goes from 1 to 103 and the stroke stays within 0 to 104.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

// The bar owns this object, while the frame belongs to the bar's parent, because a child of the
// bar would be clipped to it. The bar must therefore already have its parent here.
TPausenregler::TPausenregler(QScrollBar& leiste)
    : QObject(&leiste), Leiste(leiste), Rahmen_(new TRahmen(leiste.parentWidget())) {
    Rahmen_->setObjectName(QStringLiteral("Pausenrahmen"));
    Leiste.installEventFilter(this);
}

bool TPausenregler::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt != &Leiste)
        return false;
    switch (ereignis->type()) {
    case QEvent::FocusIn:
        // Taken anew at each focus gain, so the frame follows a moved bar; one at (10, 10) sized
        // 100 x 20 gets a frame at (8, 8) sized 104 x 24.
        Rahmen_->setGeometry(Leiste.geometry().adjusted(-2, -2, 2, 2));
        Rahmen_->raise();
        Rahmen_->show();
        break;
    case QEvent::FocusOut:
        Rahmen_->hide();
        break;
    case QEvent::KeyPress: {
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        // Keypad arrows carry their own modifier and count as plain keys; combinations with Shift,
        // Ctrl or Alt go on to the bar.
        if (taste->modifiers() != Qt::NoModifier && taste->modifiers() != Qt::KeypadModifier)
            break;
        // Right, Up and Page Up towards "langsam" on the right; the others back. (A scroll
        // bar's own keys are inverted: Right made it faster.)
        switch (taste->key()) {
        case Qt::Key_Right:
        case Qt::Key_Up:
            Leiste.triggerAction(QAbstractSlider::SliderSingleStepAdd);
            // Consuming the key keeps the bar from also applying its own, opposite step.
            return true;
        case Qt::Key_Left:
        case Qt::Key_Down:
            Leiste.triggerAction(QAbstractSlider::SliderSingleStepSub);
            return true;
        case Qt::Key_PageUp:
            Leiste.triggerAction(QAbstractSlider::SliderPageStepAdd);
            return true;
        case Qt::Key_PageDown:
            Leiste.triggerAction(QAbstractSlider::SliderPageStepSub);
            return true;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
