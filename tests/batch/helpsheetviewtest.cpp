#include "app/reporterworld.h"
#include "batch/helpsheetview.h"
#include "batch/spinnerview.h"
#include "guisupport/shotrecorder.h"
#include "platform/eventloopexecutor.h"
#include "platform/linux/curlhttpclient.h"
#include "platform/strandexecutor.h"
#include "support/filecontents.h"
#include "support/loopbackhttpserver.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using qv::HelpSheetView;
using qv::UploadResult;
using qv::test::LoopbackHttpServer;

namespace {

LoopbackHttpServer::Answer answer(int status, const QByteArray &body = {})
{
    return {status, {}, body, false};
}

// A reporter sending to a loopback backend from a worker thread, its outcome
// coming back through the event loop, as in the application.
struct HelpRig {
    HelpRig()
    {
        qv::test::writeFile(world.logPath(), "12:00: [Bounce] started\n");
        QDir().mkpath(QDir::home().filePath("Desktop"));
        world.environment = {{"SUPABASE_URL", server.origin()}, {"SUPABASE_ANON_KEY", "key"}};
    }

    std::unique_ptr<HelpSheetView> openSheet()
    {
        auto sheet = std::make_unique<HelpSheetView>(*reporter);
        sheet->show();
        return sheet;
    }

    // Presses "Send…" and waits for the reporter's outcome to reach the sheet.
    void sendAndWait(HelpSheetView &sheet)
    {
        QSignalSpy ended(reporter.get(), &qv::DiagnosticReporter::lastResultChanged);
        QTest::mouseClick(sheet.sendButton(), Qt::LeftButton);
        ASSERT_TRUE(ended.wait(10000));
        QCoreApplication::processEvents();
    }

    bool showsSpinner(HelpSheetView &sheet) const
    {
        return sheet.findChild<qv::SpinnerView *>()->isVisible() && !sheet.sendButton()->isVisible();
    }

    qv::test::ReporterWorld world;
    LoopbackHttpServer server;
    qv::CurlHttpClient http;
    qv::StrandExecutor worker;
    QObject context;
    qv::EventLoopExecutor gui{context};
    std::unique_ptr<qv::DiagnosticReporter> reporter = world.reporter(http, worker, gui);
};

class HelpSheetViewTest : public ::testing::Test, public HelpRig {};

TEST_F(HelpSheetViewTest, ShowsEachOutcomeOfItsSend)
{
    const QString desktopFile =
        QDir::home().filePath("Desktop/2025-01-15T10-20-30Z_unknown_00000000.txt");
    const struct {
        const char *name;
        QList<LoopbackHttpServer::Answer> answers;
        bool serverDown;
        QString line;
    } cases[] = {
        {"named", {answer(200, R"({"data":{"path":"2025-01/abc.txt"}})")}, false, "Uploaded: 2025-01/abc.txt"},
        {"unnamed", {answer(200, "{}")}, false, "Uploaded: uploaded"},
        {"storage", {answer(500), answer(200)}, false,
         "Uploaded: 2025-01/2025-01-15T10-20-30Z_unknown_00000000.txt"},
        {"server down", {}, true, "Saved to Desktop — send us the file manually: " + desktopFile},
    };
    qv::test::ShotRecorder shots("help-sheet");
    for (const auto &c : cases) {
        HelpRig fresh;
        for (const LoopbackHttpServer::Answer &scripted : c.answers) {
            fresh.server.enqueue(scripted);
        }
        if (c.serverDown) {
            fresh.server.close();
        }
        auto sheet = fresh.openSheet();
        EXPECT_EQ(sheet->resultText(), "") << c.name;
        fresh.sendAndWait(*sheet);
        EXPECT_EQ(sheet->resultText(), c.line) << c.name;
        EXPECT_TRUE(sheet->sendButton()->isVisible()) << c.name;
        shots.shot(*sheet, c.name);
    }
    EXPECT_EQ(qv::HelpSheet::lineFor(UploadResult::failed("no network")).text, "Failed: no network");
}

TEST_F(HelpSheetViewTest, SendingAgainDropsTheLineAtOnceAndShowsTheSpinnerUntilTheNewOutcome)
{
    server.enqueue(answer(200, R"({"data":{"path":"first.txt"}})"));
    server.enqueue({200, {}, {}, true});
    auto sheet = openSheet();
    qv::test::ShotRecorder shots("help-sheet-again");
    shots.shot(*sheet, "idle");
    sendAndWait(*sheet);
    EXPECT_EQ(sheet->resultText(), "Uploaded: first.txt");

    QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->sheet().state(), qv::HelpSheet::State::uploading);
    EXPECT_EQ(sheet->resultText(), "");
    EXPECT_TRUE(showsSpinner(*sheet));
    shots.shot(*sheet, "uploading");
    QSignalSpy ended(reporter.get(), &qv::DiagnosticReporter::lastResultChanged);
    server.close();
    ASSERT_TRUE(ended.wait(10000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(sheet->resultText().startsWith("Saved to Desktop — send us the file manually: "));
}

TEST_F(HelpSheetViewTest, ClosedDuringAnUploadItReopensIdleWhileTheUploadEnds)
{
    server.enqueue({200, {}, {}, true});
    auto sheet = openSheet();
    QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    sheet.reset();

    auto reopened = openSheet();
    EXPECT_EQ(reopened->sheet().state(), qv::HelpSheet::State::idle);
    EXPECT_TRUE(reopened->sendButton()->isVisible());

    QSignalSpy ended(reporter.get(), &qv::DiagnosticReporter::lastResultChanged);
    server.close();
    ASSERT_TRUE(ended.wait(10000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(reporter->lastResult().has_value()) << "the upload went on";
    EXPECT_EQ(reopened->resultText(), "") << "the reopened sheet shows no earlier outcome";
}

} // namespace
