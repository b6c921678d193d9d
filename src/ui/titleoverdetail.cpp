#include "ui/titleoverdetail.h"

#include "ui/spacing.h"

#include <QVBoxLayout>

namespace qv {

QVBoxLayout *titleOverDetail(QWidget *title, QWidget *detail)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(Spacing::xxs);
    column->addWidget(title);
    column->addWidget(detail);
    return column;
}

} // namespace qv
