// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class IDialoge;
class QPushButton;
class QTextEdit;

// The help window: the instruction explanation, read once from "befehlserklaerung.txt" in
// the working directory when the window is created. It starts hidden; closing only hides it,
// so text typed into it stays until the application ends.
class TF_Hilfe final : public QWidget {
    Q_OBJECT
public:
    // Loads the explanation; an error goes to the dialogs' error box and leaves the text empty.
    explicit TF_Hilfe(IDialoge& dialoge, QWidget* parent = nullptr);

    QTextEdit* RE_Hilfe;
    QPushButton* BitBtn1;

    void BitBtn1Click(QObject* sender);

private:
    void FormCreate(QObject* sender);

    IDialoge& Dialoge;
};

extern TF_Hilfe* F_Hilfe;
