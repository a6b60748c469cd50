#include "UHilfe.h"

TF_Hilfe* F_Hilfe = nullptr;

TF_Hilfe::TF_Hilfe(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("F_Hilfe"));
    setWindowTitle(QStringLiteral("Befehlserklärung"));
}
