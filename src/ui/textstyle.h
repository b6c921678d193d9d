#pragma once

#include <QFont>

namespace qv {

// The platform's text styles, scaled from the application font. The header
// titles a sheet or pane; the headline names an item within one. The hint is
// the sheets' smaller caption. The display is the product's name, at one size
// of its own that follows no other style; the placeholder stands where
// content will come.
enum class TextStyle {
    display,
    title,
    title2,
    title3,
    header,
    headline,
    body,
    callout,
    subheadline,
    caption,
    caption2,
    monoCaption,
    hint,
    placeholder
};

QFont styledFont(TextStyle style, const QFont &base);
// The style in another weight: a bold title, a medium subheadline.
QFont styledFont(TextStyle style, QFont::Weight weight, const QFont &base);

} // namespace qv
