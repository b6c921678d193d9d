#include "onboarding/headedcolumn.h"

#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/spacing.h"
#include "ui/symbolicons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kSymbolSize = 48;

} // namespace

QVBoxLayout *headedColumn(QWidget &screen, const QString &symbol, const QString &title)
{
    auto *column = new QVBoxLayout(&screen);
    column->setContentsMargins(Spacing::around(Spacing::none));
    column->setSpacing(Spacing::xxl);
    column->addStretch();
    column->addWidget(SymbolIcons::label(symbol, kSymbolSize, ColorRole::accent), 0, Qt::AlignHCenter);
    column->addWidget(plainLabel(title, TextStyle::title, QFont::Bold, ColorRole::primary), 0, Qt::AlignHCenter);
    return column;
}

} // namespace qv
