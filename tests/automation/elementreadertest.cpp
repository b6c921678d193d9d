#include "automation/stemfilenames.h"
#include "simcontrollertest.h"
#include "support/logcapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qv::AXElement;

namespace {

class ElementReaderTest : public qv::test::SimControllerTest {
protected:
    const qv::ElementReader &reader = controller.reader();
};

TEST_F(ElementReaderTest, ReadsOnlyValuesOfTheWantedType)
{
    qv::SimNode &node = build.add(build.window(QStringLiteral("W")), QStringLiteral("AXCheckBox"))
                            .set(QStringLiteral("AXValue"), qint64(1))
                            .set(QStringLiteral("AXTitle"), QString())
                            .set(QStringLiteral("AXDescription"), QStringLiteral("Solo"));
    const AXElement element = node.element();
    EXPECT_EQ(reader.stringAttribute(QStringLiteral("AXDescription"), element), QStringLiteral("Solo"));
    EXPECT_EQ(reader.stringAttribute(QStringLiteral("AXValue"), element), QString());
    EXPECT_EQ(reader.integerAttribute(QStringLiteral("AXValue"), element), 1);
    EXPECT_FALSE(reader.integerAttribute(QStringLiteral("AXDescription"), element));
    EXPECT_TRUE(reader.elementList(QStringLiteral("AXValue"), element).empty());
    EXPECT_EQ(reader.optionalString(QStringLiteral("AXTitle"), element), QString());
    EXPECT_FALSE(reader.optionalString(QStringLiteral("AXHelp"), element));
    EXPECT_EQ(reader.attributeTextOrNil(QStringLiteral("AXTitle"), element), QStringLiteral("<nil>"));
    EXPECT_EQ(reader.attributeTextOrNil(QStringLiteral("AXHelp"), element), QStringLiteral("<nil>"));
    EXPECT_EQ(reader.attributeTextOrNil(QStringLiteral("AXDescription"), element), QStringLiteral("Solo"));
}

TEST_F(ElementReaderTest, WindowTestsGoByTitle)
{
    const struct {
        QString title;
        bool tracks;
    } titles[] = {
        {QStringLiteral("Song - Tracks"), true},
        {QStringLiteral("Song- Tracks"), true},
        {QStringLiteral("Song - tracks"), false},
        {QStringLiteral("Song — Tracks"), false},
    };
    for (const auto &entry : titles) {
        EXPECT_EQ(reader.isTracksWindow(build.window(entry.title).element()), entry.tracks) << entry.title.toStdString();
    }
    qv::SimNode &untitled = build.add(build.window(QStringLiteral("X")), QStringLiteral("AXWindow"));
    EXPECT_FALSE(reader.isTracksWindow(untitled.element()));

    const qv::AXElementList windows{untitled.element(), build.window(QStringLiteral("Bounce Song")).element()};
    EXPECT_EQ(reader.windowWithTitlePrefix(windows, QStringLiteral("Bounce")), windows[1]);
    EXPECT_EQ(reader.windowWithTitlePrefix(windows, QString()), windows[0]) << "an empty prefix matches the untitled";
    EXPECT_FALSE(reader.windowWithTitlePrefix({}, QString()));
}

TEST_F(ElementReaderTest, SheetsAreTheDirectChildrenWithTheSheetRole)
{
    qv::SimNode &window = build.window(QStringLiteral("W"));
    build.add(window, QStringLiteral("AXGroup"));
    qv::SimNode &sheet = build.add(window, QStringLiteral("AXSheet"));
    qv::SimNode &popover = build.add(window, QStringLiteral("AXPopover"));
    build.add(build.add(window, QStringLiteral("AXGroup")), QStringLiteral("AXSheet"));
    qv::SimNode &second = build.add(window, QStringLiteral("AXSheet"));
    EXPECT_EQ(reader.sheetChildren(window.element()), (qv::AXElementList{sheet.element(), second.element()}));
    EXPECT_EQ(reader.firstSheet(window.element()), sheet.element());
    EXPECT_FALSE(reader.firstSheet(popover.element()));
    EXPECT_TRUE(reader.isSheetOrPopover(popover.element()));
    EXPECT_FALSE(reader.isSheet(popover.element()));
    EXPECT_TRUE(qv::ElementReader::containsElement(reader.children(window.element()), second.element()));
    EXPECT_FALSE(qv::ElementReader::containsElement({sheet.element()}, second.element()));
}

TEST_F(ElementReaderTest, FocusedElementSummaryNamesWhatItCan)
{
    qv::SimNode &window = build.window(QStringLiteral("W"));
    qv::SimNode &field = build.add(window, QStringLiteral("AXTextField")).set(QStringLiteral("AXTitle"), QStringLiteral("Go"));
    qv::SimNode &bare = build.add(window, QStringLiteral("AXGroup")).set(QStringLiteral("AXRole"), QString());
    const auto focus = [&](quint64 node) { world.mac.configureApplication(world.logicPid(), [node](qv::SimApplication &a) { a.focusedElement = node; }); };

    focus(field.id());
    EXPECT_EQ(reader.focusedElementSummary(world.logicPid()), QStringLiteral("AXTextField title=Go"));
    field.set(QStringLiteral("AXDescription"), QStringLiteral("Path"));
    EXPECT_EQ(reader.focusedElementSummary(world.logicPid()), QStringLiteral("AXTextField desc=Path title=Go"));
    focus(bare.id());
    EXPECT_EQ(reader.focusedElementSummary(world.logicPid()), QStringLiteral("?"));
    focus(0);
    EXPECT_EQ(reader.focusedElementSummary(world.logicPid()), QStringLiteral("unavailable (AX error -25212)"));
    world.mac.quit(world.logicPid());
    EXPECT_EQ(reader.focusedElementSummary(4242), QStringLiteral("unavailable (AX error -25204)"));
}

TEST_F(ElementReaderTest, LogsTheNameFieldsAttributes)
{
    qv::test::LogCapture logs(&world.clock);
    qv::SimNode &field = build.add(build.window(QStringLiteral("W")), QStringLiteral("AXTextField"))
                             .set(QStringLiteral("AXIdentifier"), QStringLiteral("saveAsNameTextField"))
                             .set(QStringLiteral("AXDescription"), QString());
    reader.logSaveAsFieldAttributes(field.element());
    EXPECT_EQ(logs.messages(),
              QStringList{QStringLiteral("[AX-SAVE] Save As field attrs — id=saveAsNameTextField desc=<nil> placeholder=<nil>")});
}

TEST_F(ElementReaderTest, KeystrokesGoToTheSystemAsDownThenUp)
{
    std::vector<qv::SimInputEvent> events;
    world.mac.addEventHandler([&](const qv::SimInputEvent &event) { events.push_back(event); });
    controller.events().postKeystroke(5, qv::KeyEvent::Command | qv::KeyEvent::Shift);
    ASSERT_EQ(events.size(), 2u);
    for (std::size_t index = 0; index < 2; ++index) {
        const auto &key = std::get<qv::KeyEvent>(events[index].event);
        EXPECT_TRUE(events[index].throughSystem);
        EXPECT_EQ(key.keyCode, 5);
        EXPECT_EQ(key.flags, 0x120000u);
        EXPECT_EQ(key.keyDown, index == 0);
    }
}

TEST(StemFileNames, NormalizedBaseNameDropsBlanksAndAudioExtensions)
{
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QStringLiteral("  Drums.wav\t"), QStringLiteral("Drums")},
        {QStringLiteral("Drums.WAV"), QStringLiteral("Drums")},
        {QStringLiteral("Drums.aiff"), QStringLiteral("Drums")},
        {QStringLiteral("Drums.flac"), QStringLiteral("Drums.flac")},
        {QStringLiteral("Dr.ums"), QStringLiteral("Dr.ums")},
        {QStringLiteral("v1.2 Mix.m4a"), QStringLiteral("v1.2 Mix")},
        {QStringLiteral("\u00A0Bass\u00A0"), QStringLiteral("Bass")},
        {QStringLiteral("Bass\n"), QStringLiteral("Bass\n")},
        {QStringLiteral(".wav"), QStringLiteral(".wav")},
        {QString(), QString()},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(qv::StemFileNames::normalizedBaseName(testCase.text), testCase.expected) << testCase.text.toStdString();
    }
}

TEST(StemFileNames, ExistingStemFilesFollowTheExtensionOrder)
{
    QTemporaryDir dir;
    for (const char *name : {"Drums.aif", "Drums.wav", "Drums.flac", "Bass.wav"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(qv::StemFileNames::existingStemFiles(qv::StemFileNames::audioExtensions(), dir.path(), QStringLiteral("Drums")),
              (QStringList{dir.filePath(QStringLiteral("Drums.wav")), dir.filePath(QStringLiteral("Drums.aif"))}));
    EXPECT_TRUE(qv::StemFileNames::existingStemFiles({QStringLiteral("mp3")}, dir.path(), QStringLiteral("Drums")).isEmpty());
}

} // namespace
