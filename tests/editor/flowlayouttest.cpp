#include "editor/flowarrangement.h"
#include "editor/flowlayout.h"

#include <QWidget>

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;

TEST(FlowArrangement, WrapsWhenTheNextItemPassesTheEdge)
{
    const FlowArrangement flow = arrangeFlow({{40, 20}, {40, 20}, {40, 20}}, 100, 6);
    EXPECT_THAT(flow.positions, ElementsAre(QPoint(0, 0), QPoint(46, 0), QPoint(0, 26)));
    EXPECT_EQ(flow.height, 46);
    EXPECT_EQ(flow.width, 100);
}

TEST(FlowArrangement, ItemEndingOnTheEdgeStaysInRow)
{
    const FlowArrangement flow = arrangeFlow({{47, 20}, {47, 30}}, 100, 6);
    EXPECT_THAT(flow.positions, ElementsAre(QPoint(0, 0), QPoint(53, 0)));
    EXPECT_EQ(flow.height, 30);
}

TEST(FlowArrangement, WideItemStandsAloneAtTheLeft)
{
    const FlowArrangement flow = arrangeFlow({{30, 20}, {150, 20}, {30, 10}}, 100, 6);
    EXPECT_THAT(flow.positions, ElementsAre(QPoint(0, 0), QPoint(0, 26), QPoint(0, 52)));
    EXPECT_EQ(flow.height, 62);
}

TEST(FlowArrangement, NoItemsHaveNoHeight)
{
    EXPECT_EQ(arrangeFlow({}, 100, 6).height, 0);
}

TEST(FlowArrangement, WithoutWidthEveryItemSharesOneRow)
{
    const FlowArrangement flow = arrangeFlow({{40, 20}, {150, 24}, {40, 20}}, std::nullopt, 6);
    EXPECT_THAT(flow.positions, ElementsAre(QPoint(0, 0), QPoint(46, 0), QPoint(202, 0)));
    EXPECT_EQ(flow.width, 242);
    EXPECT_EQ(flow.height, 24);
}

QWidget *fixedItem(QWidget &parent, QSize size)
{
    auto *item = new QWidget(&parent);
    item->setFixedSize(size);
    return item;
}

TEST(FlowLayout, PlacesWidgetsAndGrowsWithNarrowerWidth)
{
    QWidget host;
    auto *layout = new FlowLayout(6, &host);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *first = fixedItem(host, {40, 20});
    QWidget *second = fixedItem(host, {40, 20});
    QWidget *third = fixedItem(host, {40, 20});
    for (QWidget *item : {first, second, third}) {
        layout->addWidget(item);
    }
    EXPECT_EQ(layout->heightForWidth(200), 20);
    EXPECT_EQ(layout->heightForWidth(100), 46);

    layout->setGeometry(QRect(0, 0, 100, 46));
    EXPECT_EQ(first->geometry(), QRect(0, 0, 40, 20));
    EXPECT_EQ(second->geometry(), QRect(46, 0, 40, 20));
    EXPECT_EQ(third->geometry(), QRect(0, 26, 40, 20));
}

// A widget that would like one width and can shrink to another.
class ShrinkingItem : public QWidget {
public:
    ShrinkingItem(QSize hint, int minimumWidth, QWidget *parent)
        : QWidget(parent)
        , m_hint(hint)
    {
        setMinimumWidth(minimumWidth);
    }

    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

TEST(FlowLayout, AWideItemShrinksToTheFlowAsFarAsItCan)
{
    QWidget host;
    auto *layout = new FlowLayout(6, &host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *wide = new ShrinkingItem({150, 20}, 30, &host);
    auto *stiff = new ShrinkingItem({150, 20}, 120, &host);
    layout->addWidget(wide);
    layout->addWidget(stiff);
    EXPECT_EQ(layout->minimumSize().width(), 120);
    layout->setGeometry(QRect(0, 0, 100, 46));
    EXPECT_EQ(wide->geometry(), QRect(0, 0, 100, 20));
    EXPECT_EQ(stiff->geometry(), QRect(0, 26, 120, 20)) << "not below its minimum";
}

} // namespace
} // namespace qv
