#include "onboarding/instructionsview.h"

#include "onboarding/instructionspage.h"
#include "ui/divider.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/symboldisc.h"
#include "ui/symbolicons.h"
#include "ui/textstyle.h"
#include "ui/tintedcard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

using Step = InstructionsPage::Step;
using Tip = InstructionsPage::Tip;

constexpr int kStepIndent = 42;

QLabel *wrapped(QLabel *label)
{
    label->setWordWrap(true);
    return label;
}

void addDivider(QVBoxLayout &page, int around, int indent)
{
    page.addSpacing(around);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(indent, 0, 0, 0);
    row->addWidget(new Divider);
    page.addLayout(row);
    page.addSpacing(around);
}

QWidget *tipBox(const Tip &tip)
{
    auto *box = new TintedCard(ColorRole::secondary);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    auto *heading = new QHBoxLayout;
    heading->setContentsMargins(0, 4, 0, 0);
    heading->setSpacing(6);
    heading->addWidget(SymbolIcons::label(tip.symbol, 14, ColorRole::primary));
    QLabel *title = plainLabel(tip.title, TextStyle::subheadline, QFont::DemiBold, ColorRole::primary);
    heading->addWidget(title);
    heading->addStretch();
    layout->addLayout(heading);
    layout->addWidget(wrapped(boldSpanLabel(tip.text, TextStyle::body, ColorRole::secondary)));
    return box;
}

QLayout *stepRow(const Step &step)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(new SymbolDisc(step.symbol, 28, 13), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(plainLabel(QStringLiteral("%1.").arg(step.number), TextStyle::headline, ColorRole::tertiary));
    heading->addWidget(plainLabel(step.title, TextStyle::headline, ColorRole::primary));
    heading->addStretch();
    column->addLayout(heading);
    column->addWidget(wrapped(boldSpanLabel(step.text, TextStyle::body, ColorRole::secondary)));
    if (step.tip) {
        column->addWidget(tipBox(*step.tip));
    }
    row->addLayout(column, 1);
    return row;
}

QToolButton *faqLink()
{
    auto *link = new QToolButton;
    link->setText(InstructionsPage::faqLinkText());
    styleText(*link, TextStyle::callout, ColorRole::secondary);
    SymbolIcons::setIcon(*link, QStringLiteral("arrow-up-right"), ColorRole::secondary, 10);
    link->setIconSize(QSize(10, 10));
    link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The arrow follows the text.
    link->setLayoutDirection(Qt::RightToLeft);
    link->setAutoRaise(true);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace

InstructionsView::InstructionsView(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Without a frame it could show no focus: Tab goes straight on to the link.
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *page = new QWidget;
    page->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(0);
    QLabel *title = plainLabel(QStringLiteral("How Quaverlay works"),
                               TextStyle::title2, QFont::Bold, ColorRole::primary);
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addWidget(wrapped(plainLabel(QStringLiteral("Quaverlay automates Logic Pro's bounce dialog so you can "
                                                        "export every stem group hands-free — no clicking, no "
                                                        "babysitting."),
                                         TextStyle::body, ColorRole::secondary)));
    layout->addSpacing(24);
    layout->addWidget(new Divider);
    layout->addSpacing(28);
    const QList<Step> allSteps = InstructionsPage::steps();
    for (qsizetype i = 0; i < allSteps.size(); ++i) {
        if (i > 0) {
            addDivider(*layout, 20, kStepIndent);
        }
        layout->addLayout(stepRow(allSteps[i]));
    }
    addDivider(*layout, 16, 0);
    QToolButton *link = faqLink();
    connect(link, &QToolButton::clicked, this, &InstructionsView::faqLinkActivated);
    layout->addWidget(link, 0, Qt::AlignLeft | Qt::AlignAbsolute);
    layout->addSpacing(8);
    layout->addStretch();
    setWidget(page);
    viewport()->setAutoFillBackground(false);
}

} // namespace qv
