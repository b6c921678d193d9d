#include "editor/sheetstyle.h"

#include "editor/plaintext.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QPushButton>

namespace qv {

namespace {

// The palette's text colour faded, as secondary and tertiary texts are drawn.
QColor faded(const QWidget &widget, qreal alpha)
{
    QColor color = widget.palette().color(QPalette::WindowText);
    color.setAlphaF(alpha);
    return color;
}

} // namespace

QLabel *SheetStyle::label(const QString &text, Text style, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    apply(label, style);
    return label;
}

void SheetStyle::apply(QLabel *label, Text style)
{
    label->setTextFormat(Qt::PlainText);
    QFont font = style == Text::monoCaption ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : label->font();
    const qreal base = QFont().pointSizeF();
    switch (style) {
    case Text::headline:
        font.setPointSizeF(base * 1.1);
        font.setBold(true);
        break;
    case Text::body:
        break;
    case Text::caption:
    case Text::monoCaption:
        font.setPointSizeF(base * 0.85);
        setColor(label, faded(*label, 0.65));
        break;
    case Text::tertiary:
        setColor(label, faded(*label, 0.45));
        break;
    case Text::hint:
        font.setPointSizeF(base * 0.75);
        setColor(label, faded(*label, 0.45));
        break;
    }
    label->setFont(font);
}

void SheetStyle::setColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

void SheetStyle::relayoutNow(QWidget &sheet)
{
    for (QLayout *part : sheet.findChildren<QLayout *>()) {
        part->invalidate();
    }
    if (sheet.layout()) {
        sheet.layout()->activate();
    }
}

QFrame *SheetStyle::divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QPushButton *SheetStyle::button(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace qv
