#include "ui/prominentbutton.h"

#include "ui/focusring.h"
#include "ui/palette.h"
#include "ui/textstyle.h"

#include <QPainter>

namespace qv {

namespace {

QString rgba(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

} // namespace

ProminentButton::ProminentButton(const QString &text, Size size, QWidget *parent)
    : QPushButton(text, parent)
{
    const bool large = size == Size::large;
    setFont(styledFont(large ? TextStyle::header : TextStyle::callout, QFont::DemiBold, font()));
    const QColor accent = Palette::color(ColorRole::accent, palette());
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px;"
                                 " padding: %3px 20px; outline: none; }"
                                 "QPushButton:pressed { background: %4; }"
                                 "QPushButton:disabled { background: %5; }")
                      .arg(rgba(accent), rgba(Palette::color(ColorRole::onAccent, palette())),
                           QString::number(large ? 8 : 5), rgba(accent.darker(120)),
                           rgba(Palette::withAlpha(accent, 0.4))));
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
}

void ProminentButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (FocusRing::isShown(*this)) {
        QPainter painter(this);
        FocusRing::paint(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 4, Palette::color(ColorRole::onAccent, palette()));
    }
}

} // namespace qv
