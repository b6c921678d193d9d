#include "automation/projectnamedetector.h"
#include "support/logcapture.h"
#include "support/simworld.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The simulated macOS with Logic on the demo project and the log captured.
class ProjectNameDetectorTest : public testing::Test {
protected:
    std::optional<QString> detect()
    {
        return ProjectNameDetector(world.mac.workspace(), world.mac.accessibility()).detectProjectName();
    }

    void setTrusted(bool trusted)
    {
        world.mac.configure([trusted](SimKnobs &knobs) { knobs.trusted = trusted; });
    }

    SimWorld world;
    LogCapture logCapture{&world.clock};
};

struct TitleCase {
    const char *name;
    QStringList titles; // front to back
    std::optional<QString> expected;
    QString lastLine;

    friend void PrintTo(const TitleCase &titleCase, std::ostream *out) { *out << titleCase.name; }
};

class DetectProjectNameTest : public ProjectNameDetectorTest, public testing::WithParamInterface<TitleCase> {};

TEST_P(DetectProjectNameTest, ReadsTheFirstTitleThatNamesAProject)
{
    world.logic.quit();
    const ProcessId pid = world.logic.launch(false);
    for (const QString &title : GetParam().titles) {
        SimWindowOptions window;
        window.title = title;
        window.front = false;
        world.mac.createWindow(pid, window);
    }

    EXPECT_EQ(detect(), GetParam().expected);
    QStringList expectedLines{QStringLiteral("[ProjectDetect] Logic PID: %1").arg(pid),
                              QStringLiteral("[ProjectDetect] AXUIElementCopyAttributeValue result: 0")};
    if (GetParam().titles.isEmpty()) {
        expectedLines.append(QStringLiteral("[ProjectDetect] Windows array is nil or empty"));
    } else {
        expectedLines.append(QStringLiteral("[ProjectDetect] Found %1 windows").arg(GetParam().titles.size()));
    }
    EXPECT_EQ(logCapture.messages().mid(0, 3), expectedLines);
    EXPECT_EQ(logCapture.messages().last(), GetParam().lastLine);
}

QString titleLine(const QString &title)
{
    return QStringLiteral("[ProjectDetect] Window title: '%1'").arg(title);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, DetectProjectNameTest,
    testing::Values(
        TitleCase{"NoWindows", {}, std::nullopt, QStringLiteral("[ProjectDetect] Windows array is nil or empty")},
        TitleCase{"BareLogicPro", {QStringLiteral("Logic Pro")}, std::nullopt, titleLine(QStringLiteral("Logic Pro"))},
        TitleCase{"NameAndKind", {QStringLiteral("Song - Tracks")}, QStringLiteral("Song"),
                  titleLine(QStringLiteral("Song - Tracks"))},
        TitleCase{"TwoSeparators", {QStringLiteral("Demo - Mix - Tracks")}, QStringLiteral("Demo"),
                  titleLine(QStringLiteral("Demo - Mix - Tracks"))},
        TitleCase{"NoSeparator", {QStringLiteral("Sketch-2 Final")}, QStringLiteral("Sketch-2 Final"),
                  titleLine(QStringLiteral("Sketch-2 Final"))},
        TitleCase{"UntitledThenNamed", {QString(), QStringLiteral("Logic Pro"), QStringLiteral("B - Tracks"),
                                         QStringLiteral("C - Tracks")},
                  QStringLiteral("B"), titleLine(QStringLiteral("B - Tracks"))},
        TitleCase{"LogicProWithKind", {QStringLiteral("Logic Pro - Tracks")}, QStringLiteral("Logic Pro"),
                  titleLine(QStringLiteral("Logic Pro - Tracks"))}),
    [](const testing::TestParamInfo<TitleCase> &info) { return std::string(info.param.name); });

TEST_F(ProjectNameDetectorTest, DetectProjectNameWithoutLogicOrTrust)
{
    setTrusted(false);
    EXPECT_EQ(detect(), std::nullopt);
    EXPECT_EQ(logCapture.messages(),
              QStringList({QStringLiteral("[ProjectDetect] Logic PID: %1").arg(world.logicPid()),
                           QStringLiteral("[ProjectDetect] AXUIElementCopyAttributeValue result: -25211"),
                           QStringLiteral("[ProjectDetect] AX failed with error: -25211")}));

    world.logic.quit();
    EXPECT_EQ(detect(), std::nullopt);
    EXPECT_EQ(logCapture.messages().last(), QStringLiteral("[ProjectDetect] Logic Pro process not found"));
}

} // namespace
} // namespace qv::test
