#include "onboarding/suggestedgroupcard.h"

#include "ui/elidedlabel.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/textstyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv {


namespace {

ElidedLabel *elidedLabel(const QString &text, int maxLines, TextStyle style, ColorRole role)
{
    auto *label = new ElidedLabel(text, maxLines);
    label->setFont(styledFont(style, label->font()));
    setTextRole(*label, role);
    return label;
}

} // namespace

SuggestedGroupCard::SuggestedGroupCard(StemGroup group, QWidget *parent)
    : QFrame(parent)
    , m_group(std::move(group))
{
    setObjectName(QStringLiteral("suggestedGroupCard"));
    QColor background = Palette::color(ColorRole::secondary, QApplication::palette());
    background.setAlphaF(0.08);
    setStyleSheet(QStringLiteral("QFrame#suggestedGroupCard { background: rgba(%1, %2, %3, %4); border-radius: 8px; }")
                      .arg(background.red())
                      .arg(background.green())
                      .arg(background.blue())
                      .arg(background.alphaF()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(elidedLabel(m_group.name, 1, TextStyle::headline, ColorRole::primary));
    column->addWidget(
        elidedLabel(m_group.trackNames.join(QStringLiteral(", ")), 2, TextStyle::caption, ColorRole::secondary));
    row->addLayout(column, 1);
}

} // namespace qv
