#include "onboarding/onboardingstyle.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(OnboardingStyleTest, EveryPictureLoads)
{
    for (const char *name : {"accessibility", "arrow-up-right", "bolt", "checkmark-circle", "dial", "lightbulb",
                             "music-note", "music-note-list", "rectangle-group", "warning-triangle"}) {
        EXPECT_FALSE(onboardingstyle::symbolPixmap(QString::fromLatin1(name), 16, std::nullopt, 1.0).isNull()) << name;
    }
}

TEST(OnboardingStyleTest, BoldSpansAreMarkedAndTheRestEscaped)
{
    EXPECT_EQ(onboardingstyle::boldSpanMarkup(QStringLiteral("Hit **“Go”** & <wait>")),
              QStringLiteral("Hit <b>“Go”</b> &amp; &lt;wait&gt;"));
}

} // namespace
} // namespace qv::test
