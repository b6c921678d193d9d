#include "batch/jobrowview.h"

#include "batch/spinnerview.h"
#include "ui/elidedlabel.h"
#include "ui/palette.h"
#include "ui/plaintext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

QLabel *glyph(const QString &text, ColorRole role, QWidget *parent)
{
    QLabel *label = plainLabel(text, TextStyle::body, role, parent);
    label->setFixedWidth(16);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

JobRowView::JobRowView(const JobRow &row, std::function<void()> onSkip, std::function<void()> onRetry,
                       QWidget *parent)
    : QWidget(parent)
    , m_row(row)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);
    layout->addWidget(iconFor(row.icon));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name = new ElidedLabel(row.name, 1, this);
    styleText(*name, TextStyle::body, ColorRole::primary);
    texts->addWidget(name);
    if (!row.statusLine.isEmpty()) {
        // Shown whole, however long: a failure says what to do about it.
        auto *status = new ElidedLabel(row.statusLine, ElidedLabel::kAnyLines, this);
        styleText(*status, TextStyle::caption, row.statusRole);
        texts->addWidget(status);
    }
    layout->addLayout(texts, 1);
    if (QWidget *trailing = trailingFor(row, std::move(onSkip), std::move(onRetry))) {
        layout->addWidget(trailing);
    }
}

QWidget *JobRowView::iconFor(JobRow::Icon icon)
{
    switch (icon) {
    case JobRow::Icon::pendingDot:
        return glyph(QStringLiteral("●"), ColorRole::secondary, this);
    case JobRow::Icon::spinner:
        return new SpinnerView(this);
    case JobRow::Icon::done:
        return glyph(QStringLiteral("✔"), ColorRole::success, this);
    case JobRow::Icon::skipped:
        return glyph(QStringLiteral("⊖"), ColorRole::secondary, this);
    case JobRow::Icon::failed:
        return glyph(QStringLiteral("✖"), ColorRole::error, this);
    }
    return nullptr;
}

QWidget *JobRowView::trailingFor(const JobRow &row, std::function<void()> onSkip, std::function<void()> onRetry)
{
    switch (row.trailing) {
    case JobRow::Trailing::none:
        return nullptr;
    case JobRow::Trailing::skip:
    case JobRow::Trailing::retry: {
        const bool isSkip = row.trailing == JobRow::Trailing::skip;
        m_action = new QPushButton(isSkip ? QStringLiteral("Skip") : QStringLiteral("Retry"), this);
        m_action->setAutoDefault(false);
        m_action->setEnabled(row.actionEnabled);
        m_action->setToolTip(row.actionToolTip);
        connect(m_action, &QPushButton::clicked, this, isSkip ? std::move(onSkip) : std::move(onRetry));
        return m_action;
    }
    case JobRow::Trailing::spinner:
        return new SpinnerView(this);
    case JobRow::Trailing::duration:
        return plainLabel(row.durationText, TextStyle::monoCaption, ColorRole::secondary, this);
    }
    return nullptr;
}

} // namespace qv
