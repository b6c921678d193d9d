#include "batch/filenametemplate.h"
#include "batch/namingorder.h"
#include "pipeline/batchversion.h"
#include "pipeline/resolvedfilename.h"
#include "support/filecontents.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

// Four batches into one folder, for every naming the sheet can write with the
// version on, for templates written by hand and for shapes that once misread,
// over hostile names: each batch takes exactly one above the highest version
// written before it and writes no name an earlier one wrote. The date moves on
// between batches, so that the names differ anyway and the guard that keeps
// names free never hides a wrong reading; the folder is also read without the
// guard before each batch.
namespace {

using qv::NamingElement;
using qv::NamingOrder;

// Project, group, artist and field values.
const QStringList kValues{
    QStringLiteral("Mix_v1"),    QStringLiteral("Song v2"),  QStringLiteral("Vox_v2"),  QStringLiteral("My_Song"),
    QStringLiteral("A/B v3"),    QStringLiteral("v"),        QStringLiteral("2024"),    QStringLiteral("007"),
    QString(),                   QStringLiteral("Take_v005"), QStringLiteral("v001"),  QStringLiteral("Drums 2"),
    QStringLiteral("  "),        QStringLiteral("1000"),     QStringLiteral("שירה_v3"), QStringLiteral("x-_ 09"),
    QStringLiteral("001"),       QStringLiteral("\u0301x"),
};

const QStringList kHandWritten{
    QStringLiteral("{Project}/{Stem}_v{Version}"),
    QStringLiteral("{Project}{Version}"),
    QStringLiteral("{Project}_{Stem}{Version}"),
    QStringLiteral("{Stem}{Version}{Project}"),
    QStringLiteral("{Artist} - {Project}: {Stem} v{Version}"),
    QStringLiteral("{Custom:client}{Version}_{Stem}"),
    QStringLiteral("v{Version}_{Artist}_{Custom:client}_{Stem}"),
    QStringLiteral("{Project}\\{StemIndex}{Version}_{Stem}"),
    QStringLiteral(" {Artist}_{Stem}_{DateTime}_v{Version}.wav "),
};

// {Version} is filled in before a custom field's key is looked up: the names
// hold the field's value, never the version.
const QString kVersionInAKey = QStringLiteral("{Custom:x{Version}}_{Date}");

// Shapes where the text around {Version} is the user's own, each with values
// that once read it wrongly.
struct Shape {
    QString fileNameTemplate;
    QString project;
    QStringList stems;
    std::optional<qv::AudioFormat> format; // the groups' own
};

const QList<Shape> kShapes{
    {QStringLiteral("{StemIndex} - {Date}_v{Version}"), QStringLiteral("Song"), {QStringLiteral("Drums")}, {}},
    {QStringLiteral("{Project}_{Date}_v{Version}.{Format}"), QStringLiteral("Song"), {QStringLiteral("Drums")}, {}},
    {QStringLiteral("{Stem}_{Date}_v{Version}.wav"), QStringLiteral("Song"), {QStringLiteral("Drums")},
     qv::AudioFormat::mp3},
    {QStringLiteral("{Project}_{Version}_{Stem}_{Date}"), QStringLiteral("1000"), {QStringLiteral("Drums")}, {}},
    {QStringLiteral("{Project}{Version}{Stem}_{Date}"), QStringLiteral("001"), {QStringLiteral("Drums")}, {}},
    {QStringLiteral("e{Stem}_v{Version}_{Date}"), QStringLiteral("Song"), {QStringLiteral("\u0301x")}, {}},
    {kVersionInAKey, QStringLiteral("Song"), {QStringLiteral("Drums")}, {}},
    // Two readings of one name: the stems' own digits beside the version.
    {QStringLiteral("{Stem}{Version}_{Date}"), QStringLiteral("Song"), {QString(), QStringLiteral("1000")}, {}},
    {QStringLiteral("{Version}{Stem}_{Date}"), QStringLiteral("Song"), {QString(), QStringLiteral("5")}, {}},
};

// Every order and choice of the sheet's four elements with the version taken,
// alone and with an element of the user's own first or last.
QStringList sheetTemplates()
{
    const QList<NamingElement> own{
        {QStringLiteral("artist"), QStringLiteral("Artist"), true, QStringLiteral("{Artist}")},
        {QStringLiteral("client"), QStringLiteral("Client"), true, QStringLiteral("{Custom:client}")},
    };
    QList<NamingElement> elements = NamingOrder::defaultOrder();
    std::sort(elements.begin(), elements.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    QSet<QString> templates;
    do {
        for (int choice = 0; choice < 4; ++choice) {
            NamingOrder naming(elements);
            naming.setEnabled(NamingElement::stemIndexId, (choice & 1) != 0);
            naming.setEnabled(NamingElement::dateId, (choice & 2) != 0);
            const QList<NamingElement> chosen = naming.confirmed();
            templates.insert(qv::fileNameTemplate(chosen));
            for (const NamingElement &element : own) {
                templates.insert(qv::fileNameTemplate(QList{element} + chosen));
                templates.insert(qv::fileNameTemplate(chosen + QList{element}));
            }
        }
    } while (std::next_permutation(elements.begin(), elements.end(),
                                   [](const auto &a, const auto &b) { return a.id < b.id; }));
    QStringList sorted(templates.cbegin(), templates.cend());
    sorted.sort();
    return sorted;
}

class Draw {
public:
    explicit Draw(std::mt19937 &random)
        : m_random(random)
    {
    }

    QString value() { return kValues[std::uniform_int_distribution<qsizetype>(0, kValues.size() - 1)(m_random)]; }
    int upTo(int most) { return std::uniform_int_distribution<int>(0, most)(m_random); }

private:
    std::mt19937 &m_random;
};

struct Scenario {
    QString fileNameTemplate;
    QString project;
    QString artist;
    QString client;
    QList<qv::StemGroup> groups;

    std::string described() const
    {
        QStringList stems;
        for (const qv::StemGroup &group : groups) {
            const QString format = group.exportSettings ? qv::rawValue(group.exportSettings->format) : QString();
            stems.append(QLatin1Char('"') + group.name + QLatin1Char('"') + format);
        }
        return QStringLiteral("template \"%1\", project \"%2\", artist \"%3\", client \"%4\", stems %5")
            .arg(fileNameTemplate, project, artist, client, stems.join(QLatin1Char(' ')))
            .toStdString();
    }
};

// Writes each job's file at the version as the batch would; the names written.
QStringList writeBatch(const QList<qv::BounceJob> &jobs, const qv::AppStateSnapshot &appState, qint64 version,
                       const QDateTime &now)
{
    QStringList fileNames;
    for (const qv::ResolvedFileName &name : qv::resolveBatchFileNames(jobs, version, appState, now)) {
        fileNames.append(name.fileName);
        qv::test::writeFile(QDir(name.outputFolder).filePath(name.fileName), {});
    }
    return fileNames;
}

// The batches follow an earlier one at the given version, if any, a day before.
void runBatches(const Scenario &scenario, qint64 earlierVersion, Draw &draw)
{
    QTemporaryDir folder;
    qv::Session session = qv::Session::makeDefault(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    session.outputFolder = QUrl::fromLocalFile(folder.path());
    session.fileNameTemplate = scenario.fileNameTemplate;
    session.artistName = scenario.artist;
    session.customFields.insert(QStringLiteral("client"), scenario.client);
    const qv::AppStateSnapshot appState(session, scenario.project);
    QList<qv::BounceJob> jobs;
    for (const qv::StemGroup &group : scenario.groups) {
        jobs.append(qv::BounceJob::forGroup(group));
    }
    const bool namesHoldTheVersion = scenario.fileNameTemplate != kVersionInAKey;

    QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(9, 0));
    qint64 highest = 0;
    QSet<QString> written;
    if (earlierVersion > 0) {
        const QStringList names = writeBatch(jobs, appState, earlierVersion, now.addDays(-1));
        written = QSet<QString>(names.cbegin(), names.cend());
        highest = namesHoldTheVersion ? earlierVersion : 0;
    }
    for (int batchNumber = 1; batchNumber <= 4; ++batchNumber) {
        const qint64 next = namesHoldTheVersion ? highest + 1 : 1;
        ASSERT_EQ(qv::nextVersionInFolder(jobs, appState), next)
            << scenario.described() << ", read before batch " << batchNumber;
        // The version as the orchestrator works it out.
        const qint64 version = qv::batchVersion(jobs, appState, now);
        ASSERT_EQ(version, next) << scenario.described() << ", batch " << batchNumber;
        highest = std::max(highest, version);
        for (const QString &name : writeBatch(jobs, appState, version, now)) {
            ASSERT_FALSE(written.contains(name))
                << scenario.described() << ", batch " << batchNumber << " writes " << name.toStdString() << " again";
            written.insert(name);
        }
        now = now.addDays(1 + draw.upTo(1)).addSecs(draw.upTo(1) * 3600);
    }
}

} // namespace

TEST(NamingVersionProperty, EveryBatchIntoAFolderTakesTheNextVersionAndReplacesNoEarlierStem)
{
    std::mt19937 random(20261216);
    Draw draw(random);
    for (const Shape &shape : kShapes) {
        Scenario scenario{shape.fileNameTemplate, shape.project, QString(), QString(), {}};
        for (const QString &stem : shape.stems) {
            scenario.groups.append(qv::StemGroup::withName(stem, scenario.groups.size()));
            if (shape.format) {
                scenario.groups.last().exportSettings = qv::ExportSettings{*shape.format};
            }
        }
        ASSERT_NO_FATAL_FAILURE(runBatches(scenario, 0, draw));
    }

    QStringList templates = sheetTemplates() + kHandWritten;
    for (const Shape &shape : kShapes) {
        templates.append(shape.fileNameTemplate);
    }
    ASSERT_EQ(templates.size(), 38 * 5 + kHandWritten.size() + kShapes.size());
    for (const QString &fileNameTemplate : templates) {
        for (int run = 0; run < 8; ++run) {
            Scenario scenario{fileNameTemplate, draw.value(), draw.value(), draw.value(), {}};
            for (int group = 0, groups = 1 + draw.upTo(2); group < groups; ++group) {
                scenario.groups.append(qv::StemGroup::withName(draw.value(), group));
                // The session's format, or the group's own.
                if (const int format = draw.upTo(3); format > 0) {
                    scenario.groups.last().exportSettings = qv::ExportSettings{qv::allAudioFormats[format - 1]};
                }
            }
            // Half the runs cross from three digits to four, where a version has no leading zero.
            ASSERT_NO_FATAL_FAILURE(runBatches(scenario, run % 2 == 0 ? 0 : 998, draw));
        }
    }
}
