// SPDX-License-Identifier: GPL-3.0-or-later
#include "UHilfe.h"

#include "UDialoge.h"
#include "UProgrammdateien.h"
#include "USchriften.h"

#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

#include <exception>

TF_Hilfe* F_Hilfe = nullptr;

namespace {

const char* const Erklaerungsdatei = "befehlserklaerung.txt";

// The client area inside the outer 700 x 500, with the frame the main window is laid out for
// (4-pixel borders, a 26-pixel caption): the text's 440 and the button's 25 fill it.
constexpr int Breite = 692;
constexpr int Hoehe = 466;

} // namespace

TF_Hilfe::TF_Hilfe(IDialoge& dialoge, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      Dialoge(dialoge) {
    setObjectName(QStringLiteral("F_Hilfe"));
    setWindowTitle(QStringLiteral("Befehlserklärung"));
    setFont(Sans(11));
    setFixedSize(Breite, Hoehe);
    move(211, 213);
    // Closing the help window never ends the application.
    setAttribute(Qt::WA_QuitOnClose, false);

    RE_Hilfe = new QTextEdit(this);
    RE_Hilfe->setObjectName(QStringLiteral("RE_Hilfe"));
    RE_Hilfe->setGeometry(0, 0, Breite, 440);
    // Text laid out in columns stays aligned.
    RE_Hilfe->setFont(Mono(11));
    QPalette farben = RE_Hilfe->palette();
    farben.setColor(QPalette::Base, farben.color(QPalette::ToolTipBase));
    farben.setColor(QPalette::Text, farben.color(QPalette::WindowText));
    RE_Hilfe->setPalette(farben);
    RE_Hilfe->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RE_Hilfe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RE_Hilfe->setLineWrapMode(QTextEdit::WidgetWidth);
    RE_Hilfe->setTabChangesFocus(true);
    RE_Hilfe->setAccessibleName(QStringLiteral("Befehlserklärung"));

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(0, 440, Breite, 25);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(BitBtn1); });

    setTabOrder(RE_Hilfe, BitBtn1);
    FormCreate(this);
}

void TF_Hilfe::FormCreate(QObject*) {
    // The start goes on after an error, with an empty text.
    try {
        RE_Hilfe->setPlainText(
            Editortext(ProgrammdateiLesen(QString::fromLatin1(Erklaerungsdatei))));
    } catch (...) {
        RE_Hilfe->clear();
        Dialoge.Fehler(Fehlertext(Fehlermeldung(std::current_exception())));
    }
    RE_Hilfe->moveCursor(QTextCursor::Start);
}

void TF_Hilfe::BitBtn1Click(QObject*) {
    close();
}
