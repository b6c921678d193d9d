#include "ui/flatfield.h"

namespace qv {

FlatField::FlatField(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    QPalette transparent = palette();
    transparent.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparent);
}

} // namespace qv
