#include "ui/sheetstyle.h"

#include "ui/plaintext.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace qv {

namespace {

struct Look {
    TextStyle font;
    Palette::Tone tone;
};

Look lookOf(SheetStyle::Text style)
{
    using Tone = Palette::Tone;
    switch (style) {
    case SheetStyle::Text::headline:
        return {TextStyle::header, Tone::primary};
    case SheetStyle::Text::body:
        return {TextStyle::body, Tone::primary};
    case SheetStyle::Text::caption:
        return {TextStyle::caption, Tone::secondary};
    case SheetStyle::Text::tertiary:
        return {TextStyle::body, Tone::tertiary};
    case SheetStyle::Text::hint:
        return {TextStyle::hint, Tone::tertiary};
    case SheetStyle::Text::monoCaption:
        return {TextStyle::monoCaption, Tone::secondary};
    }
    return {TextStyle::body, Tone::primary};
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
    const Look look = lookOf(style);
    styleText(*label, look.font, look.tone);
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
