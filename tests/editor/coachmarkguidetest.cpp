#include "editor/bubbleplacement.h"
#include "editor/coachmarkguide.h"

#include "platform/memorykeyvaluestore.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

namespace qv {
namespace {

class CoachMarkGuideTest : public testing::Test {
protected:
    bool seen() const { return CoachMarkGuide::hasBeenSeen(m_defaults); }

    MemoryKeyValueStore m_defaults;
    CoachMarkGuide m_guide{m_defaults};
};

TEST_F(CoachMarkGuideTest, WalksSixHintsThenFinishes)
{
    const QStringList titles = {"Your Tracks",      "Import from Logic", "Stem Groups", "Add or Remove Groups",
                                "Need a Reminder?", "One Button Does Everything"};
    QSignalSpy finished(&m_guide, &CoachMarkGuide::finished);
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(m_guide.current().title, titles[step]);
        EXPECT_EQ(m_guide.counterText(), QStringLiteral("%1 of 6").arg(step + 1));
        EXPECT_EQ(m_guide.mainButtonText(), step < 5 ? QStringLiteral("Next \u2192") : QStringLiteral("Done"));
        EXPECT_FALSE(seen());
        m_guide.advance();
    }
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(m_guide.isPresented());
    EXPECT_TRUE(seen());
}

TEST_F(CoachMarkGuideTest, CloseOnFirstHintStoresSeenAtOnce)
{
    QSignalSpy finished(&m_guide, &CoachMarkGuide::finished);
    m_guide.close();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(seen());
    // A later editor does not show the guide.
    EXPECT_TRUE(CoachMarkGuide::hasBeenSeen(m_defaults));
}

TEST_F(CoachMarkGuideTest, UnfinishedGuideStoresNothing)
{
    for (int step = 0; step < 3; ++step) {
        m_guide.advance();
    }
    EXPECT_EQ(m_guide.current().title, "Add or Remove Groups");
    EXPECT_EQ(m_guide.current().body, QStringLiteral("Use + to add a new stem group and \u2212 to remove the last one."));
    EXPECT_FALSE(seen());
    CoachMarkGuide next(m_defaults);
    EXPECT_EQ(next.counterText(), "1 of 6");
}

TEST(CoachMarkDefaults, MissingOrFalseMeansNotSeen)
{
    MemoryKeyValueStore defaults;
    EXPECT_FALSE(CoachMarkGuide::hasBeenSeen(defaults));
    defaults.setValue(CoachMarkGuide::kSeenKey, false);
    EXPECT_FALSE(CoachMarkGuide::hasBeenSeen(defaults));
    defaults.setValue(CoachMarkGuide::kSeenKey, true);
    EXPECT_TRUE(CoachMarkGuide::hasBeenSeen(defaults));
}

TEST(BubblePlacement, AnchorsAreFractionsOfTheArea)
{
    const QSizeF area(1000, 600);
    EXPECT_EQ(anchorPoint(CoachMarkGuide::marks()[1].anchor, area), QPointF(720, 72));
    EXPECT_EQ(anchorPoint(CoachMarkGuide::marks()[0].anchor, area), QPointF(180, 270));
}

TEST(BubblePlacement, CentredOnAnchorWhenItFits)
{
    EXPECT_EQ(placeBubble({0.18, 0.45}, {260, 100}, {1000, 600}), QRectF(50, 220, 260, 100));
}

TEST(BubblePlacement, EveryHintStaysInsideTheSmallestEditor)
{
    const QSizeF area(900, 600);
    const QSizeF bubble(260, 190);
    const QRectF inside(QPointF(0, 0), area);
    for (const CoachMark &mark : CoachMarkGuide::marks()) {
        SCOPED_TRACE(mark.title.toStdString());
        const QRectF placed = placeBubble(mark.anchor, bubble, area);
        EXPECT_TRUE(inside.contains(placed));
        // Moved no further than needed: still as near the anchor as it can be.
        const QPointF anchor = anchorPoint(mark.anchor, area);
        EXPECT_TRUE(placed.contains(anchor) || placed.left() == 0 || placed.right() == area.width()
                    || placed.top() == 0);
    }
    // The hint near the right edge is pushed in by exactly its overhang.
    EXPECT_EQ(placeBubble({0.88, 0.12}, bubble, area).right(), 900);
    EXPECT_EQ(placeBubble({0.88, 0.12}, bubble, area).top(), 0);
}

TEST(BubblePlacement, BubbleLargerThanAreaKeepsTopLeftInView)
{
    EXPECT_EQ(placeBubble({0.5, 0.5}, {300, 300}, {200, 100}).topLeft(), QPointF(0, 0));
}

} // namespace
} // namespace qv
