#include "onboarding/onboardingstyle.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

// Outside the namespace, as Q_INIT_RESOURCE requires: the pictures live in a
// static library, whose initialiser the linker would otherwise leave out.
static void initOnboardingResources()
{
    Q_INIT_RESOURCE(onboarding);
}

namespace qv::onboardingstyle {

namespace {

struct StyleMetrics {
    qreal scale;
    QFont::Weight weight;
};

StyleMetrics metrics(TextStyle style)
{
    switch (style) {
    case TextStyle::title:
        return {2.1, QFont::Normal};
    case TextStyle::title2:
        return {1.7, QFont::Normal};
    case TextStyle::title3:
        return {1.5, QFont::Normal};
    case TextStyle::headline:
        return {1.0, QFont::DemiBold};
    case TextStyle::body:
        return {1.0, QFont::Normal};
    case TextStyle::callout:
        return {0.95, QFont::Normal};
    case TextStyle::subheadline:
        return {0.92, QFont::Normal};
    case TextStyle::caption:
        return {0.85, QFont::Normal};
    }
    return {1.0, QFont::Normal};
}

QString rgba(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QLabel *styledLabel(QLabel *label, TextStyle style, Tone tone)
{
    label->setFont(font(style, label->font()));
    setTone(*label, tone);
    return label;
}

} // namespace

QFont font(TextStyle style, const QFont &base)
{
    const StyleMetrics styleMetrics = metrics(style);
    QFont result = base;
    result.setPointSizeF(base.pointSizeF() * styleMetrics.scale);
    result.setWeight(styleMetrics.weight);
    return result;
}

QColor color(Tone tone, const QPalette &palette)
{
    QColor text = palette.color(QPalette::WindowText);
    switch (tone) {
    case Tone::primary:
        return text;
    case Tone::secondary:
        text.setAlphaF(0.65);
        return text;
    case Tone::tertiary:
        text.setAlphaF(0.42);
        return text;
    case Tone::accent:
        return palette.color(QPalette::Highlight);
    case Tone::green:
        return QColor(0x2E, 0xA0, 0x4F);
    case Tone::orange:
        return QColor(0xF0, 0x8C, 0x00);
    case Tone::red:
        return QColor(0xD9, 0x30, 0x25);
    }
    return text;
}

QLabel *plainLabel(const QString &text, TextStyle style, Tone tone, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return styledLabel(label, style, tone);
}

QLabel *boldSpanLabel(const QString &text, TextStyle style, Tone tone, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(boldSpanMarkup(text));
    return styledLabel(label, style, tone);
}

QString boldSpanMarkup(const QString &text)
{
    const QStringList parts = text.split(QStringLiteral("**"));
    QString markup;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString escaped = parts[i].toHtmlEscaped();
        markup += i % 2 == 1 ? QStringLiteral("<b>%1</b>").arg(escaped) : escaped;
    }
    return markup;
}

void setTone(QWidget &widget, Tone tone)
{
    // From the application's palette: the widget's own may hold an earlier tone.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color(tone, QApplication::palette()));
    widget.setPalette(palette);
}

QPixmap symbolPixmap(const QString &name, int size, std::optional<QColor> tint, qreal devicePixelRatio)
{
    static const bool resourcesReady = (initOnboardingResources(), true);
    Q_UNUSED(resourcesReady);
    const QSize pixels = QSize(size, size) * devicePixelRatio;
    QPixmap pixmap = QPixmap(QStringLiteral(":/onboarding/%1.png").arg(name))
                         .scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (tint) {
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), *tint);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QLabel *symbolLabel(const QString &name, int size, std::optional<Tone> tint, QWidget *parent)
{
    auto *label = new QLabel(parent);
    const std::optional<QColor> tintColor = tint ? std::optional(color(*tint, label->palette())) : std::nullopt;
    label->setPixmap(symbolPixmap(name, size, tintColor, label->devicePixelRatioF() * 2));
    label->setFixedSize(size, size);
    return label;
}

QPushButton *prominentButton(const QString &text, bool large, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    const QPalette &palette = button->palette();
    QFont buttonFont = font(large ? TextStyle::body : TextStyle::callout, button->font());
    buttonFont.setWeight(QFont::DemiBold);
    if (large) {
        buttonFont.setPointSizeF(buttonFont.pointSizeF() * 1.1);
    }
    button->setFont(buttonFont);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px;"
                                         " padding: %3px 20px; }"
                                         "QPushButton:pressed { background: %4; }")
                              .arg(rgba(palette.color(QPalette::Highlight)),
                                   rgba(palette.color(QPalette::HighlightedText)), QString::number(large ? 8 : 5),
                                   rgba(palette.color(QPalette::Highlight).darker(120))));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton *borderedButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFont(font(TextStyle::callout, button->font()));
    return button;
}

} // namespace qv::onboardingstyle
