#include "pipeline/currentappstate.h"

#include <QDir>

#include <gtest/gtest.h>

using qv::AppStateSnapshot;
using qv::ExportSettings;

TEST(CurrentAppState, DefaultsUntilTheApplicationStatePublishes)
{
    qv::CurrentAppState appState;
    qv::StemGroup group = qv::StemGroup::withName(QStringLiteral("Drums"), 0);

    const AppStateSnapshot none = appState.snapshot();
    EXPECT_FALSE(none.isRegistered());
    EXPECT_EQ(none.outputFolderPath(), QDir::tempPath());
    EXPECT_EQ(none.fileNameTemplate(), QStringLiteral("{Stem}_{Date}"));
    EXPECT_EQ(none.artistName(), QString());
    EXPECT_EQ(none.projectName(), QString());
    EXPECT_TRUE(none.customFields().isEmpty());
    EXPECT_EQ(none.exportSettingsFor(group), ExportSettings());

    qv::Session session = qv::Session::makeDefault(QDateTime::currentDateTimeUtc());
    session.outputFolder = QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/Stems"));
    session.artistName = QStringLiteral("Ann");
    session.customFields.insert(QStringLiteral("client"), QStringLiteral("Label"));
    session.exportSettings.format = qv::AudioFormat::aiff;
    appState.publish(session, QString());

    const AppStateSnapshot published = appState.snapshot();
    EXPECT_TRUE(published.isRegistered());
    EXPECT_EQ(published.outputFolderPath(), QDir::homePath() + QStringLiteral("/Stems"));
    EXPECT_EQ(published.fileNameTemplate(), session.fileNameTemplate);
    EXPECT_EQ(published.artistName(), QStringLiteral("Ann"));
    EXPECT_EQ(published.projectName(), QStringLiteral("Untitled Session"));
    EXPECT_EQ(published.customFields(), session.customFields);
    EXPECT_EQ(published.exportSettingsFor(group).format, qv::AudioFormat::aiff);
    group.exportSettings = ExportSettings{qv::AudioFormat::mp3};
    EXPECT_EQ(published.exportSettingsFor(group), *group.exportSettings);

    appState.publish(session, QStringLiteral("Song"));
    EXPECT_EQ(appState.snapshot().projectName(), QStringLiteral("Song"));
}
