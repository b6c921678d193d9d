#include "batch/jobrowview.h"

#include "batch/spinnerview.h"
#include "ui/elidedlabel.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/pushbutton.h"
#include "ui/spacing.h"
#include "ui/symbolicons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// As wide as the spinner, which takes the symbol's place while the job is under way.
constexpr int kIconWidth = 16;
constexpr int kSymbolSize = 14;
// The waiting job's dot, 10 across: the symbols' discs leave a margin.
constexpr int kDotSize = 11;

struct IconSymbol {
    QString name;
    ColorRole role;
    int size;
};

// The symbol of an icon; the spinner is a widget of its own.
IconSymbol iconSymbol(JobRow::Icon icon)
{
    switch (icon) {
    case JobRow::Icon::pendingDot:
    case JobRow::Icon::spinner:
        break;
    case JobRow::Icon::done:
        return {QStringLiteral("checkmark-circle-fill"), ColorRole::success, kSymbolSize};
    case JobRow::Icon::skipped:
        return {QStringLiteral("minus-circle"), ColorRole::secondary, kSymbolSize};
    case JobRow::Icon::failed:
        return {QStringLiteral("xmark-circle-fill"), ColorRole::error, kSymbolSize};
    }
    return {QStringLiteral("circle-fill"), ColorRole::secondary, kDotSize};
}

// The part in the slot while it is needed, made the first time it is; hidden
// while it is not, and kept for the next time.
template <typename Part, typename Make>
Part *partWhen(bool needed, Part *&slot, Make make)
{
    if (needed && !slot) {
        slot = make();
    }
    if (slot) {
        slot->setVisible(needed);
    }
    return needed ? slot : nullptr;
}

} // namespace

JobRowView::JobRowView(const JobRow &row, std::function<void()> onSkip, std::function<void()> onRetry,
                       QWidget *parent)
    : QWidget(parent)
    , m_onSkip(std::move(onSkip))
    , m_onRetry(std::move(onRetry))
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(Spacing::across(Spacing::none, Spacing::xs));
    m_layout->setSpacing(Spacing::l);
    m_symbol = new QLabel(this);
    m_symbol->setFixedWidth(kIconWidth);
    m_symbol->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(m_symbol);
    showIcon(m_row.icon);

    m_texts = new QVBoxLayout;
    m_texts->setSpacing(Spacing::xxs);
    m_name = new ElidedLabel(QString(), 1, this);
    styleText(*m_name, TextStyle::body, ColorRole::primary);
    m_texts->addWidget(m_name);
    m_layout->addLayout(m_texts, 1);
    setRow(row);
}

void JobRowView::setRow(const JobRow &row)
{
    if (row.name != m_row.name) {
        m_name->setFullText(row.name);
    }
    if (row.icon != m_row.icon) {
        showIcon(row.icon);
    }
    if (row.statusLine != m_row.statusLine || row.statusRole != m_row.statusRole) {
        showStatus(row);
    }
    if (row.trailing != m_row.trailing || row.actionEnabled != m_row.actionEnabled
        || row.actionToolTip != m_row.actionToolTip || row.durationText != m_row.durationText) {
        showTrailing(row);
    }
    m_row = row;
}

QPushButton *JobRowView::actionButton() const
{
    return m_action && !m_action->isHidden() ? m_action : nullptr;
}

void JobRowView::showIcon(JobRow::Icon icon)
{
    const bool spins = icon == JobRow::Icon::spinner;
    // Beside the symbol, which it stands in for.
    partWhen(spins, m_iconSpinner, [this] { return spinnerAt(1); });
    m_symbol->setVisible(!spins);
    if (!spins) {
        const IconSymbol symbol = iconSymbol(icon);
        SymbolIcons::setPixmap(*m_symbol, symbol.name, symbol.role, symbol.size);
    }
}

void JobRowView::showStatus(const JobRow &row)
{
    ElidedLabel *status = partWhen(!row.statusLine.isEmpty(), m_status, [this, &row] {
        // Shown whole, however long: a failure says what to do about it.
        auto *label = new ElidedLabel(QString(), ElidedLabel::kAnyLines, this);
        styleText(*label, TextStyle::caption, row.statusRole);
        m_texts->addWidget(label);
        return label;
    });
    if (status) {
        status->setFullText(row.statusLine);
        setTextRole(*status, row.statusRole);
    }
}

void JobRowView::showTrailing(const JobRow &row)
{
    const bool offersAction = row.trailing == JobRow::Trailing::skip || row.trailing == JobRow::Trailing::retry;
    QPushButton *action = partWhen(offersAction, m_action, [this] {
        auto *button = new PushButton(QString(), this);
        connect(button, &QPushButton::clicked, this,
                [this] { (m_row.trailing == JobRow::Trailing::skip ? m_onSkip : m_onRetry)(); });
        m_layout->addWidget(button);
        return button;
    });
    if (action) {
        action->setText(row.trailing == JobRow::Trailing::skip ? QStringLiteral("Skip") : QStringLiteral("Retry"));
        action->setEnabled(row.actionEnabled);
        action->setToolTip(row.actionToolTip);
    }
    partWhen(row.trailing == JobRow::Trailing::spinner, m_trailingSpinner, [this] { return spinnerAt(-1); });
    QLabel *duration = partWhen(row.trailing == JobRow::Trailing::duration, m_duration, [this] {
        QLabel *label = plainLabel(QString(), TextStyle::monoCaption, ColorRole::secondary, this);
        m_layout->addWidget(label);
        return label;
    });
    if (duration) {
        duration->setText(row.durationText);
    }
}

SpinnerView *JobRowView::spinnerAt(int index)
{
    auto *spinner = new SpinnerView(this);
    m_layout->insertWidget(index, spinner);
    return spinner;
}

} // namespace qv
