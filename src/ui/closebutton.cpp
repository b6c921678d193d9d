#include "ui/closebutton.h"

namespace qv {

CloseButton::CloseButton(QWidget *parent)
    : QPushButton(QStringLiteral("✕"), parent)
{
    setFlat(true);
    setAutoDefault(false);
    setDefault(false);
    setFixedSize(24, 24);
    setToolTip(QStringLiteral("Close"));
}

} // namespace qv
