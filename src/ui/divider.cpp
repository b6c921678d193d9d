#include "ui/divider.h"

namespace qv {

Divider::Divider(QWidget *parent)
    : Divider(Qt::Horizontal, parent)
{
}

Divider::Divider(Qt::Orientation orientation, QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    setFrameShadow(QFrame::Plain);
    setForegroundRole(QPalette::Mid);
}

} // namespace qv
