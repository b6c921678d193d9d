#include "ui/closebutton.h"

#include "ui/focusring.h"
#include "ui/palette.h"

#include <QPainter>

namespace qv {

CloseButton::CloseButton(QWidget *parent)
    : QPushButton(QStringLiteral("✕"), parent)
{
    setFlat(true);
    setAutoDefault(false);
    setDefault(false);
    setFixedSize(24, 24);
    setToolTip(QStringLiteral("Close"));
}

void CloseButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (FocusRing::isShown(*this)) {
        QPainter painter(this);
        FocusRing::paint(painter, rect(), 5, Palette::color(Palette::Tone::accent, palette()));
    }
}

} // namespace qv
