#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

#include <optional>

namespace qv {

// Where a flow puts its items: left to right, wrapping into top-aligned rows.
struct FlowArrangement {
    QList<QPoint> positions; // top-left corner of each item, relative to the flow
    int width = 0; // the width given, or with none the one row's extent
    int height = 0;
};

// One pass over the items' sizes. An item wraps when it would pass the right
// edge and is not first in its row, so an item wider than the flow stands alone
// and overhangs. Without a width every item shares one row.
FlowArrangement arrangeFlow(const QList<QSize> &sizes, std::optional<int> width, int spacing);

} // namespace qv
