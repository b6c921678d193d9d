#include "batch/filenametemplate.h"
#include "batch/namingorder.h"
#include "batch/namingpreview.h"
#include "platform/memorykeyvaluestore.h"
#include "sessionstart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using qv::NamingElement;
using qv::NamingOrder;
using qv::test::kSessionStart;

namespace {

// What a case changes: the sheet's choices, the session, the folder's files.
struct Given {
    QString project = "Song";
    QString firstStem = "Drums";
    int stems = 5;
    std::function<void(NamingOrder &)> choose = [](NamingOrder &) {};
    std::function<void(qv::Session &)> session = [](qv::Session &) {};
    QStringList filesInFolder;
};

QString previewOf(const std::function<void(Given &)> &given, const QList<NamingElement> &elements = NamingOrder::defaultOrder())
{
    Given setup;
    given(setup);
    QTemporaryDir folder;
    for (const QString &name : setup.filesInFolder) {
        QFile file(QDir(folder.path()).filePath(name));
        file.open(QIODevice::WriteOnly);
    }
    qv::Session session = qv::Session::makeDefault(kSessionStart);
    session.name = setup.project;
    session.outputFolder = QUrl::fromLocalFile(folder.path());
    setup.session(session);
    QList<qv::StemGroup> groups;
    for (int i = 0; i < setup.stems; ++i) {
        groups.append(qv::StemGroup::withName(i == 0 ? setup.firstStem : QString("Stem %1").arg(i + 1), i));
    }
    NamingOrder order(elements);
    setup.choose(order);
    return qv::NamingPreview(session, setup.project, groups, kSessionStart)
        .fileName(qv::fileNameTemplate(order.confirmed()));
}

} // namespace

TEST(NamingPreview, IsTheFirstStemsFileNameAsTheBatchWritesIt)
{
    const struct {
        const char *name;
        std::function<void(Given &)> given;
        const char *expected;
    } cases[] = {
        {"default", [](Given &) {}, "Song_Drums_01-05_20250301_v001.wav"},
        {"many stems", [](Given &g) { g.stems = 120; }, "Song_Drums_001-120_20250301_v001.wav"},
        {"no project", [](Given &g) { g.project = ""; }, "Drums_01-05_20250301_v001.wav"},
        {"own version, date off",
         [](Given &g) {
             g.choose = [](NamingOrder &order) {
                 order.setEnabled(NamingElement::dateId, false);
                 order.setCustomVersionText("  mix2 ");
             };
         },
         "Song_Drums_01-05_mix2.wav"},
        {"slashes and colons",
         [](Given &g) {
             g.project = "AC/DC: Live";
             g.firstStem = "Kick\\Snare";
         },
         "AC-DC- Live_Kick-Snare_01-05_20250301_v001.wav"},
        {"own version with a slash",
         [](Given &g) { g.choose = [](NamingOrder &order) { order.setCustomVersionText("mix/2"); }; },
         "Song_Drums_01-05_20250301_mix-2.wav"},
        {"versions in the folder",
         [](Given &g) { g.filesInFolder = {"Song_Bass_02-05_20250301_v007.wav", "notes.txt"}; },
         "Song_Drums_01-05_20250301_v008.wav"},
        {"the session's format",
         [](Given &g) { g.session = [](qv::Session &s) { s.exportSettings.format = qv::AudioFormat::aiff; }; },
         "Song_Drums_01-05_20250301_v001.aiff"},
        {"no stem groups", [](Given &g) { g.stems = 0; }, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(previewOf(c.given), c.expected) << c.name;
    }
}

TEST(NamingPreview, AStoredElementTakesItsValueFromTheSession)
{
    qv::MemoryKeyValueStore store;
    store.setValue(NamingOrder::storeKey,
                   QByteArray(R"([{"id":"artist","label":"Artist","isEnabled":true,"token":"{Artist}"}])"));
    const QList<NamingElement> elements = NamingOrder::load(store);
    EXPECT_EQ(previewOf([](Given &) {}, elements), "SongDrums_01-05_20250301_v001.wav")
        << "no artist: the token goes with a separator on either side, as in the batch";
    const auto withArtist = [](Given &g) { g.session = [](qv::Session &s) { s.artistName = "Ann"; }; };
    EXPECT_EQ(previewOf(withArtist, elements), "Song_Ann_Drums_01-05_20250301_v001.wav");
}
