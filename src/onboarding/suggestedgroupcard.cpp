#include "onboarding/suggestedgroupcard.h"

#include "ui/elidedlabel.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/spacing.h"
#include "ui/textstyle.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv {

namespace {

ElidedLabel *elidedLabel(const QString &text, int maxLines, TextStyle style, ColorRole role)
{
    auto *label = new ElidedLabel(text, maxLines);
    styleText(*label, style, role);
    return label;
}

} // namespace

SuggestedGroupCard::SuggestedGroupCard(StemGroup group, QWidget *parent)
    : TintedCard(ColorRole::secondary, parent)
    , m_group(std::move(group))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::around(Spacing::l));
    auto *column = new QVBoxLayout;
    column->setSpacing(Spacing::xs);
    column->addWidget(elidedLabel(m_group.name, 1, TextStyle::headline, ColorRole::primary));
    column->addWidget(
        elidedLabel(m_group.trackNames.join(QStringLiteral(", ")), 2, TextStyle::caption, ColorRole::secondary));
    row->addLayout(column, 1);
}

} // namespace qv
