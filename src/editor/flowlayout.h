#pragma once

#include <QLayout>
#include <QList>

namespace qv {

struct FlowArrangement;

// Lays its widgets out in wrapping rows (see arrangeFlow); its height follows
// the width it gets. Each item keeps its size hint, except that one wider than
// the flow is narrowed to it (not below its minimum), so it never overhangs.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(int spacing, QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;

private:
    FlowArrangement arrange(std::optional<int> contentWidth) const;
    // The items' sizes within that width of content.
    QList<QSize> itemSizes(std::optional<int> contentWidth) const;
    QSize withMargins(QSize size) const;

    QList<QLayoutItem *> m_items;
};

} // namespace qv
