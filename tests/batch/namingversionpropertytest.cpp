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
// version on and for templates written by hand, over hostile names: each batch
// takes a version above every earlier one and writes no name an earlier one
// wrote. Batches fall on the same day or on later days, so that the names of
// different batches may differ only in their version.
namespace {

using qv::NamingElement;
using qv::NamingOrder;

// Project, group, artist and field values.
const QStringList kValues{
    QStringLiteral("Mix_v1"),  QStringLiteral("Song v2"), QStringLiteral("Vox_v2"),  QStringLiteral("My_Song"),
    QStringLiteral("A/B v3"),  QStringLiteral("v"),       QStringLiteral("2024"),    QStringLiteral("007"),
    QString(),                 QStringLiteral("Take_v005"), QStringLiteral("v001"),  QStringLiteral("Drums 2"),
    QStringLiteral("  "),      QStringLiteral("1000"),    QStringLiteral("שירה_v3"), QStringLiteral("x-_ 09"),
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

struct Batch {
    qint64 version = 0;
    QStringList fileNames;
};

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

// Works out the batch's version as the orchestrator does and writes each
// job's file as the batch would.
Batch runBatch(const QList<qv::BounceJob> &jobs, const qv::AppStateSnapshot &appState, const QDateTime &now)
{
    Batch batch;
    batch.version = qv::batchVersion(jobs, appState, now);
    QStringList baseNames;
    for (qsizetype index = 0; index < jobs.size(); ++index) {
        const qv::ResolvedFileName name = qv::resolveFileName(jobs, index, batch.version, appState, now, baseNames);
        baseNames.append(name.baseName);
        batch.fileNames.append(name.fileName);
        qv::test::writeFile(QDir(name.outputFolder).filePath(name.fileName), {});
    }
    return batch;
}

} // namespace

TEST(NamingVersionProperty, EveryBatchIntoAFolderTakesANewVersionAndReplacesNoEarlierStem)
{
    QStringList templates = sheetTemplates() + kHandWritten;
    ASSERT_EQ(templates.size(), 38 * 5 + kHandWritten.size());
    std::mt19937 random(20261216);
    Draw draw(random);
    for (const QString &fileNameTemplate : templates) {
        for (int run = 0; run < 8; ++run) {
            QTemporaryDir folder;
            qv::Session session = qv::Session::makeDefault(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
            session.outputFolder = QUrl::fromLocalFile(folder.path());
            session.fileNameTemplate = fileNameTemplate;
            session.artistName = draw.value();
            session.customFields.insert(QStringLiteral("client"), draw.value());
            const qv::AppStateSnapshot appState(session, draw.value());
            QList<qv::BounceJob> jobs;
            for (int group = 0, groups = 1 + draw.upTo(2); group < groups; ++group) {
                jobs.append(qv::BounceJob::forGroup(qv::StemGroup::withName(draw.value(), group)));
            }
            const auto described = [&] {
                QStringList stems;
                for (const qv::BounceJob &job : jobs) {
                    stems.append(QLatin1Char('"') + job.stemGroup.name + QLatin1Char('"'));
                }
                return QStringLiteral("template \"%1\", project \"%2\", artist \"%3\", client \"%4\", stems %5")
                    .arg(fileNameTemplate, appState.projectName(), session.artistName,
                         session.customFields.value(QStringLiteral("client")), stems.join(QLatin1Char(' ')))
                    .toStdString();
            };

            QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(9, 0));
            qint64 highest = 0;
            QSet<QString> written;
            for (int batchNumber = 1; batchNumber <= 4; ++batchNumber) {
                const Batch batch = runBatch(jobs, appState, now);
                ASSERT_GT(batch.version, highest) << described() << ", batch " << batchNumber;
                highest = batch.version;
                for (const QString &name : batch.fileNames) {
                    ASSERT_FALSE(written.contains(name))
                        << described() << ", batch " << batchNumber << " writes " << name.toStdString() << " again";
                    written.insert(name);
                }
                now = now.addDays(draw.upTo(1)).addSecs(draw.upTo(1) * 3600);
            }
        }
    }
}
