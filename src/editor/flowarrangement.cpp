#include "editor/flowarrangement.h"

#include <algorithm>

namespace qv {

FlowArrangement arrangeFlow(const QList<QSize> &sizes, std::optional<int> width, int spacing)
{
    FlowArrangement result;
    result.positions.reserve(sizes.size());
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    int extent = 0;
    for (const QSize &size : sizes) {
        if (width && x + size.width() > *width && x > 0) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        result.positions.append(QPoint(x, y));
        extent = std::max(extent, x + size.width());
        x += size.width() + spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    result.width = width.value_or(extent);
    result.height = y + rowHeight;
    return result;
}

} // namespace qv
