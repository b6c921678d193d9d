#include "ui/sheetstyle.h"

#include <QLayout>
#include <QPushButton>

namespace qv {

void SheetStyle::relayoutNow(QWidget &sheet)
{
    for (QLayout *part : sheet.findChildren<QLayout *>()) {
        part->invalidate();
    }
    if (sheet.layout()) {
        sheet.layout()->activate();
    }
}

QPushButton *SheetStyle::button(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace qv
