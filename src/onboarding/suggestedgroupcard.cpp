#include "onboarding/suggestedgroupcard.h"

#include "onboarding/elidedlabel.h"
#include "onboarding/onboardingstyle.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qv {

using namespace onboardingstyle;

SuggestedGroupCard::SuggestedGroupCard(StemGroup group, QWidget *parent)
    : QFrame(parent)
    , m_group(std::move(group))
{
    setObjectName(QStringLiteral("suggestedGroupCard"));
    QColor background = color(Tone::secondary, QApplication::palette());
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
    column->addWidget(plainLabel(m_group.name, TextStyle::headline, Tone::primary));
    auto *tracks = new ElidedLabel(m_group.trackNames.join(QStringLiteral(", ")), 2);
    tracks->setFont(onboardingstyle::font(TextStyle::caption, tracks->font()));
    setTone(*tracks, Tone::secondary);
    column->addWidget(tracks);
    row->addLayout(column, 1);
}

} // namespace qv
