#include "batch/joblistview.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>

#include <algorithm>

namespace qv {

namespace {

// Rows to a block: few enough that moving the rest of one is cheap, enough
// that a thousand rows make few blocks.
constexpr qsizetype kBlockRows = 32;

// A row's height at that width: its own for a row whose text wraps, its hint for others.
int rowHeightAt(const QWidget &row, int width)
{
    const int height = row.hasHeightForWidth() ? row.heightForWidth(width) : -1;
    return height >= 0 ? height : row.sizeHint().height();
}

} // namespace

JobListView::JobListView(QWidget *parent)
    : QWidget(parent)
{
    // The scroll area asks a widget without a layout for its height at its width only when this says so.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void JobListView::addRow(QWidget *row)
{
    const qsizetype index = m_rows.size();
    if (index % kBlockRows == 0) {
        auto *block = new QWidget(this);
        m_blocks.append(block);
        block->show();
    }
    row->setParent(m_blocks.last());
    m_indexOf.insert(row, index);
    m_rows.append(row);
    row->installEventFilter(this);
    if (rowWidth(width()) == m_width) {
        const int height = rowHeightAt(*row, m_width);
        m_heights.append(height);
        m_total += height;
        m_minimumWidth = std::max(m_minimumWidth, row->minimumSizeHint().width());
        placeInBlock(m_blocks.size() - 1, index);
        placeBlocksFrom(m_blocks.size() - 1);
    } else {
        measureAll();
    }
    row->show();
    updateGeometry();
}

void JobListView::refit(const QList<QWidget *> &rows)
{
    for (const QWidget *row : rows) {
        m_changed.insert(m_indexOf.value(row));
    }
    placeChanged();
}

QSize JobListView::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {m_minimumWidth + margins.left() + margins.right(), m_total + margins.top() + margins.bottom()};
}

QSize JobListView::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    return {m_minimumWidth + margins.left() + margins.right(), 0};
}

bool JobListView::hasHeightForWidth() const
{
    return true;
}

int JobListView::heightForWidth(int width) const
{
    const int rowsWidth = rowWidth(width);
    int total = m_total;
    if (rowsWidth != m_width) {
        total = 0;
        for (const QWidget *row : m_rows) {
            total += rowHeightAt(*row, rowsWidth);
        }
    }
    const QMargins margins = contentsMargins();
    return total + margins.top() + margins.bottom();
}

bool JobListView::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        placeChanged();
    }
    return QWidget::event(event);
}

bool JobListView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        if (const auto index = m_indexOf.constFind(watched); index != m_indexOf.cend()) {
            m_changed.insert(*index);
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void JobListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (rowWidth(width()) != m_width) {
        measureAll();
        updateGeometry();
    }
}

int JobListView::rowWidth(int listWidth) const
{
    const QMargins margins = contentsMargins();
    return std::max(0, listWidth - margins.left() - margins.right());
}

void JobListView::measureAll()
{
    m_width = rowWidth(width());
    m_heights.clear();
    m_total = 0;
    m_minimumWidth = 0;
    for (const QWidget *row : std::as_const(m_rows)) {
        const int height = rowHeightAt(*row, m_width);
        m_heights.append(height);
        m_total += height;
        m_minimumWidth = std::max(m_minimumWidth, row->minimumSizeHint().width());
    }
    m_changed.clear();
    for (qsizetype block = 0; block < m_blocks.size(); ++block) {
        placeInBlock(block, block * kBlockRows);
    }
    placeBlocksFrom(0);
}

void JobListView::placeChanged()
{
    if (rowWidth(width()) != m_width) {
        measureAll();
        updateGeometry();
        return;
    }
    QList<qsizetype> moved;
    const int minimumWidth = m_minimumWidth;
    for (const qsizetype index : std::as_const(m_changed)) {
        QWidget &row = *m_rows[index];
        // Until its layout has been redone, a row gives the sizes of what it showed before.
        if (QLayout *layout = row.layout()) {
            layout->activate();
        }
        m_minimumWidth = std::max(m_minimumWidth, row.minimumSizeHint().width());
        const int height = rowHeightAt(row, m_width);
        if (height != m_heights[index]) {
            m_total += height - m_heights[index];
            m_heights[index] = height;
            moved.append(index);
        }
    }
    m_changed.clear();
    std::sort(moved.begin(), moved.end());
    qsizetype placedBlock = -1;
    for (const qsizetype index : std::as_const(moved)) {
        // The first changed row of a block places the rest of it.
        if (index / kBlockRows != placedBlock) {
            placedBlock = index / kBlockRows;
            placeInBlock(placedBlock, index);
        }
    }
    if (!moved.isEmpty()) {
        placeBlocksFrom(moved.first() / kBlockRows);
    }
    if (!moved.isEmpty() || m_minimumWidth != minimumWidth) {
        updateGeometry();
    }
}

void JobListView::placeInBlock(qsizetype block, qsizetype firstRow)
{
    const qsizetype start = block * kBlockRows;
    const qsizetype end = std::min(start + kBlockRows, m_rows.size());
    int top = 0;
    for (qsizetype index = start; index < firstRow; ++index) {
        top += m_heights[index];
    }
    for (qsizetype index = firstRow; index < end; ++index) {
        m_rows[index]->setGeometry(0, top, m_width, m_heights[index]);
        top += m_heights[index];
    }
    m_blocks[block]->resize(m_width, top);
}

void JobListView::placeBlocksFrom(qsizetype block)
{
    const QRect area = contentsRect();
    int top = area.top();
    for (qsizetype index = 0; index < block; ++index) {
        top += m_blocks[index]->height();
    }
    for (qsizetype index = block; index < m_blocks.size(); ++index) {
        m_blocks[index]->move(area.left(), top);
        top += m_blocks[index]->height();
    }
}

} // namespace qv
