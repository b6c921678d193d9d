#include "batch/jobrowview.h"

#include "batch/spinnerview.h"
#include "ui/elidedlabel.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/sheetstyle.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

QLabel *glyph(const QString &text, const QColor &color, QWidget *parent)
{
    QLabel *label = SheetStyle::label(text, SheetStyle::Text::body, parent);
    setTextColor(*label, color);
    label->setFixedWidth(16);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QColor toneColor(JobRow::Tone tone, const QWidget &widget)
{
    switch (tone) {
    case JobRow::Tone::warning:
        return Palette::orange();
    case JobRow::Tone::error:
        return Palette::red();
    case JobRow::Tone::secondary:
        break;
    }
    return Palette::color(Palette::Tone::secondary, widget.palette());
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
    SheetStyle::apply(name, SheetStyle::Text::body);
    texts->addWidget(name);
    if (!row.statusLine.isEmpty()) {
        // Shown whole, however long: a failure says what to do about it.
        auto *status = new ElidedLabel(row.statusLine, ElidedLabel::kAnyLines, this);
        SheetStyle::apply(status, SheetStyle::Text::caption);
        setTextColor(*status, toneColor(row.tone, *this));
        texts->addWidget(status);
    }
    layout->addLayout(texts, 1);
    if (QWidget *trailing = trailingFor(row, std::move(onSkip), std::move(onRetry))) {
        layout->addWidget(trailing);
    }
}

QWidget *JobRowView::iconFor(JobRow::Icon icon)
{
    const QColor secondary = toneColor(JobRow::Tone::secondary, *this);
    switch (icon) {
    case JobRow::Icon::pendingDot:
        return glyph(QStringLiteral("●"), secondary, this);
    case JobRow::Icon::spinner:
        return new SpinnerView(this);
    case JobRow::Icon::done:
        return glyph(QStringLiteral("✔"), Palette::green(), this);
    case JobRow::Icon::skipped:
        return glyph(QStringLiteral("⊖"), secondary, this);
    case JobRow::Icon::failed:
        return glyph(QStringLiteral("✖"), Palette::red(), this);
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
    case JobRow::Trailing::duration: {
        QLabel *duration = SheetStyle::label(row.durationText, SheetStyle::Text::caption, this);
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(duration->font().pointSizeF());
        duration->setFont(font);
        return duration;
    }
    }
    return nullptr;
}

} // namespace qv
