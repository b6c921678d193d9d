#pragma once

#include <QFont>

namespace qv {

// The platform's text styles, scaled from the application font. The header
// titles a sheet or pane; the headline names an item within one.
enum class TextStyle { title, title2, title3, header, headline, body, callout, subheadline, caption, monoCaption, hint };

QFont styledFont(TextStyle style, const QFont &base);

} // namespace qv
