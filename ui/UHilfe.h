#pragma once

#include <QWidget>

// The help window. It lives hidden from the start until the help command shows it; its
// content, the instruction explanation, is still to come.
class TF_Hilfe final : public QWidget {
    Q_OBJECT
public:
    explicit TF_Hilfe(QWidget* parent = nullptr);
};

extern TF_Hilfe* F_Hilfe;
