#include "ui/divider.h"

namespace qv {

Divider::Divider(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Plain);
    setForegroundRole(QPalette::Mid);
}

} // namespace qv
