#include "ui/textstyle.h"

#include <QFontDatabase>

namespace qv {

namespace {

// The product's name, in pixels.
constexpr int kDisplayPixels = 40;

struct StyleMetrics {
    qreal scale;
    QFont::Weight weight;
};

StyleMetrics metrics(TextStyle style)
{
    switch (style) {
    case TextStyle::display:
        return {1.0, QFont::Bold};
    case TextStyle::title:
        return {2.1, QFont::Normal};
    case TextStyle::title2:
        return {1.7, QFont::Normal};
    case TextStyle::title3:
        return {1.5, QFont::Normal};
    case TextStyle::header:
        return {1.1, QFont::Bold};
    case TextStyle::headline:
        return {1.0, QFont::DemiBold};
    case TextStyle::body:
    case TextStyle::placeholder:
        return {1.0, QFont::Normal};
    case TextStyle::callout:
        return {0.95, QFont::Normal};
    case TextStyle::subheadline:
        return {0.92, QFont::Normal};
    case TextStyle::caption:
    case TextStyle::monoCaption:
        return {0.85, QFont::Normal};
    case TextStyle::caption2:
        return {0.8, QFont::Normal};
    case TextStyle::hint:
        return {0.75, QFont::Normal};
    }
    return {1.0, QFont::Normal};
}

} // namespace

QFont styledFont(TextStyle style, const QFont &base)
{
    const StyleMetrics styleMetrics = metrics(style);
    QFont result = style == TextStyle::monoCaption ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : base;
    result.setPointSizeF(base.pointSizeF() * styleMetrics.scale);
    result.setWeight(styleMetrics.weight);
    if (style == TextStyle::display) {
        result.setPixelSize(kDisplayPixels);
    }
    if (style == TextStyle::placeholder) {
        result.setItalic(true);
    }
    return result;
}

QFont styledFont(TextStyle style, QFont::Weight weight, const QFont &base)
{
    QFont result = styledFont(style, base);
    result.setWeight(weight);
    return result;
}

} // namespace qv
