#include "editor/flowlayout.h"

#include "editor/flowarrangement.h"

#include <QWidget>

#include <algorithm>

namespace qv {

FlowLayout::FlowLayout(int spacing, QWidget *parent)
    : QLayout(parent)
{
    setSpacing(spacing);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return arrange(width - margins.left() - margins.right()).height + margins.top() + margins.bottom();
}

QSize FlowLayout::sizeHint() const
{
    const FlowArrangement oneRow = arrange(std::nullopt);
    return withMargins(QSize(oneRow.width, oneRow.height));
}

QSize FlowLayout::minimumSize() const
{
    // Narrow enough for the item that shrinks least; the height comes from heightForWidth.
    QSize widest;
    for (const QLayoutItem *item : m_items) {
        widest = widest.expandedTo(item->minimumSize());
    }
    return withMargins(widest);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect content = contentsRect();
    const QList<QSize> sizes = itemSizes(content.width());
    const FlowArrangement arrangement = arrangeFlow(sizes, content.width(), spacing());
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        m_items[i]->setGeometry(QRect(content.topLeft() + arrangement.positions[i], sizes[i]));
    }
}

FlowArrangement FlowLayout::arrange(std::optional<int> contentWidth) const
{
    return arrangeFlow(itemSizes(contentWidth), contentWidth, spacing());
}

QList<QSize> FlowLayout::itemSizes(std::optional<int> contentWidth) const
{
    QList<QSize> sizes;
    sizes.reserve(m_items.size());
    for (const QLayoutItem *item : m_items) {
        QSize size = item->sizeHint();
        if (contentWidth) {
            // An item wider than the flow shrinks to it, as far as it can.
            size.setWidth(std::min(size.width(), std::max(*contentWidth, item->minimumSize().width())));
        }
        sizes.append(size);
    }
    return sizes;
}

QSize FlowLayout::withMargins(QSize size) const
{
    const QMargins margins = contentsMargins();
    return size.grownBy(margins);
}

} // namespace qv
