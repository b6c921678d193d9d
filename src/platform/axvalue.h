#pragma once

#include "platform/axelement.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <variant>
#include <vector>

namespace qv {

using AXElementList = std::vector<AXElement>;

// The value of an accessibility attribute. Points and sizes are in global
// screen coordinates (points, y growing downwards).
using AXValue = std::variant<std::monostate, QString, bool, qint64, double, AXElement, AXElementList, QPointF, QSizeF,
                             QUrl>;

// The value as the type asked for, or null when it holds another type.
template <typename T>
const T *axValueAs(const AXValue &value)
{
    return std::get_if<T>(&value);
}

} // namespace qv
