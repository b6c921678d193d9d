#include "ui/sheetlayout.h"

#include "ui/spacing.h"

#include <QDialog>
#include <QLayout>
#include <QVBoxLayout>

namespace qv {

QVBoxLayout *SheetLayout::setUp(QDialog &sheet, const QString &title)
{
    sheet.setWindowTitle(title);
    sheet.setWindowModality(Qt::WindowModal);
    auto *column = new QVBoxLayout(&sheet);
    column->setContentsMargins(Spacing::around(Spacing::none));
    column->setSpacing(Spacing::none);
    return column;
}

void SheetLayout::relayoutNow(QWidget &sheet)
{
    for (QLayout *part : sheet.findChildren<QLayout *>()) {
        part->invalidate();
    }
    if (sheet.layout()) {
        sheet.layout()->activate();
    }
}

} // namespace qv
