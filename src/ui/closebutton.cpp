#include "ui/closebutton.h"

#include "ui/focusring.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/symbolicons.h"

#include <QPainter>

namespace qv {

namespace {

struct Metrics {
    int side;
    int symbol;
};

Metrics metricsOf(CloseButton::Size size)
{
    switch (size) {
    case CloseButton::Size::mini:
        return {14, 8};
    case CloseButton::Size::compact:
        return {18, 9};
    case CloseButton::Size::sheet:
        break;
    }
    return {24, 12};
}

} // namespace

CloseButton::CloseButton(Size size, QWidget *parent)
    : CloseButton(size, QStringLiteral("Close"), parent)
{
}

CloseButton::CloseButton(Size size, const QString &toolTip, QWidget *parent)
    : PushButton(QString(), parent)
{
    const Metrics metrics = metricsOf(size);
    setFlat(true);
    SymbolIcons::setIcon(*this, QStringLiteral("xmark"), ColorRole::secondary);
    setIconSize(QSize(metrics.symbol, metrics.symbol));
    setFixedSize(metrics.side, metrics.side);
    if (!toolTip.isEmpty()) {
        setToolTip(plainToolTip(toolTip));
    }
}

void CloseButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (FocusRing::isShown(*this)) {
        QPainter painter(this);
        FocusRing::paint(painter, rect(), 5, Palette::color(ColorRole::accentText, Palette::of(*this)));
    }
}

} // namespace qv
