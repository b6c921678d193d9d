#include "ui/plaintext.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QStringList>
#include <QTextDocument>

namespace qv {

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel *plainLabel(const QString &text, TextStyle style, Palette::Tone tone, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    styleText(*label, style, tone);
    return label;
}

QString plainToolTip(const QString &text)
{
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QLabel *boldSpanLabel(const QString &text, TextStyle style, Palette::Tone tone, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(boldSpanMarkup(text));
    styleText(*label, style, tone);
    return label;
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

void styleText(QWidget &widget, TextStyle style, Palette::Tone tone)
{
    // Scaled from the application's size, so styling a text again does not compound.
    QFont base = widget.font();
    base.setPointSizeF(QApplication::font().pointSizeF());
    widget.setFont(styledFont(style, base));
    setTone(widget, tone);
}

void setTextColor(QWidget &widget, const QColor &color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget.setPalette(palette);
}

void setTone(QWidget &widget, Palette::Tone tone)
{
    // From the application's palette: the widget's own may hold an earlier tone.
    setTextColor(widget, Palette::color(tone, QApplication::palette()));
}

} // namespace qv
