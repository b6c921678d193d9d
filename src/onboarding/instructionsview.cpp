#include "onboarding/instructionsview.h"

#include "onboarding/instructionspage.h"
#include "ui/divider.h"
#include "ui/flatbutton.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/spacing.h"
#include "ui/symboldisc.h"
#include "ui/symbolicons.h"
#include "ui/textstyle.h"
#include "ui/tintedcard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qv {

namespace {

using Step = InstructionsPage::Step;
using Tip = InstructionsPage::Tip;

constexpr int kDiscDiameter = 28;
// Between a step's disc and its texts.
constexpr int kStepGap = Spacing::l + Spacing::xxs;
// Where a step's texts start.
constexpr int kStepIndent = kDiscDiameter + kStepGap;

QLabel *wrapped(QLabel *label)
{
    label->setWordWrap(true);
    return label;
}

void addDivider(QVBoxLayout &page, int around, int indent)
{
    page.addSpacing(around);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(indent, Spacing::none, Spacing::none, Spacing::none);
    row->addWidget(new Divider);
    page.addLayout(row);
    page.addSpacing(around);
}

QWidget *tipBox(const Tip &tip)
{
    auto *box = new TintedCard(ColorRole::secondary);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(Spacing::around(Spacing::l));
    layout->setSpacing(Spacing::s);
    auto *heading = new QHBoxLayout;
    heading->setContentsMargins(Spacing::none, Spacing::xs, Spacing::none, Spacing::none);
    heading->setSpacing(Spacing::s);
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
    row->setSpacing(kStepGap);
    row->addWidget(new SymbolDisc(step.symbol, kDiscDiameter, 13), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(Spacing::m);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(Spacing::s);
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

FlatButton *faqLink()
{
    auto *link = new FlatButton(InstructionsPage::faqLinkText(), TextStyle::callout, ColorRole::secondary);
    link->setTrailingSymbol(QStringLiteral("arrow-up-right"), 10);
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
    layout->setContentsMargins(Spacing::around(Spacing::xxxl));
    layout->setSpacing(Spacing::none);
    QLabel *title = plainLabel(QStringLiteral("How Quaverlay works"),
                               TextStyle::title2, QFont::Bold, ColorRole::primary);
    layout->addWidget(title);
    layout->addSpacing(Spacing::m);
    layout->addWidget(wrapped(plainLabel(QStringLiteral("Quaverlay automates Logic Pro's bounce dialog so you can "
                                                        "export every stem group hands-free — no clicking, no "
                                                        "babysitting."),
                                         TextStyle::body, ColorRole::secondary)));
    layout->addSpacing(Spacing::xxxl);
    layout->addWidget(new Divider);
    layout->addSpacing(Spacing::xxxl + Spacing::xs);
    const QList<Step> allSteps = InstructionsPage::steps();
    for (qsizetype i = 0; i < allSteps.size(); ++i) {
        if (i > 0) {
            addDivider(*layout, Spacing::xxl, kStepIndent);
        }
        layout->addLayout(stepRow(allSteps[i]));
    }
    addDivider(*layout, Spacing::xl, Spacing::none);
    FlatButton *link = faqLink();
    connect(link, &QPushButton::clicked, this, &InstructionsView::faqLinkActivated);
    layout->addWidget(link, 0, Qt::AlignLeft | Qt::AlignAbsolute);
    layout->addSpacing(Spacing::m);
    layout->addStretch();
    setWidget(page);
    viewport()->setAutoFillBackground(false);
}

} // namespace qv
