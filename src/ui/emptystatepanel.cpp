#include "ui/emptystatepanel.h"

#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/symbolicons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qv {

EmptyStatePanel::EmptyStatePanel(const QString &symbol, const QString &text, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addStretch();
    auto *icon = new QLabel(this);
    SymbolIcons::setPixmap(*icon, symbol, ColorRole::tertiary, 34);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel *line = plainLabel(text, this);
    setTextRole(*line, ColorRole::secondary);
    column->addWidget(line, 0, Qt::AlignHCenter);
    column->addStretch();
}

} // namespace qv
