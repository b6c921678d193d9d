#include "support/filecontents.h"
#include "wiring/launchoptions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qv::LaunchOptions;

TEST(LaunchOptionsTest, WrongArgumentsSayWhatIsWrong)
{
    QTemporaryDir folder;
    const QString broken = folder.filePath(QStringLiteral("broken.json"));
    qv::test::writeFile(broken, "{ not json");
    const QList<std::pair<QStringList, QString>> cases = {
        {{"--speed-up"}, "--speed-up needs a factor"},
        {{"--speed-up", "fast"}, "--speed-up: \"fast\" is not a positive number"},
        {{"--speed-up", "0"}, "--speed-up: \"0\" is not a positive number"},
        {{"--speed-up", "-2"}, "--speed-up: \"-2\" is not a positive number"},
        {{"--speed-up", "inf"}, "--speed-up: \"inf\" is not a positive number"},
        {{"--speed-up", "1e300"}, "--speed-up: \"1e300\" is not between 0.001 and 10000"},
        {{"--speed-up", "10000.5"}, "--speed-up: \"10000.5\" is not between 0.001 and 10000"},
        {{"--speed-up", "1e-300"}, "--speed-up: \"1e-300\" is not between 0.001 and 10000"},
        {{"--speed-up", "0.0009"}, "--speed-up: \"0.0009\" is not between 0.001 and 10000"},
        {{"--verbose"}, "unknown option \"--verbose\""},
        {{"a.json", "b.json"}, "only one project file can be given"},
        {{folder.filePath("missing.json")}, "cannot open the project \"" + folder.filePath("missing.json") + "\""},
        {{broken}, "cannot open the project \"" + broken + "\""},
    };
    for (const auto &[arguments, message] : cases) {
        const auto parsed = LaunchOptions::parse(arguments);
        const QString *error = std::get_if<QString>(&parsed);
        ASSERT_NE(error, nullptr) << arguments.join(' ').toStdString();
        EXPECT_TRUE(error->startsWith(message)) << error->toStdString();
    }
}

TEST(LaunchOptionsTest, TheDemoAtRealTimeUnlessAProjectAndAFactorAreGiven)
{
    const auto plain = LaunchOptions::parse({});
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(plain));
    EXPECT_EQ(std::get<LaunchOptions>(plain).project.name, qv::SimProject::demo().name);
    EXPECT_EQ(std::get<LaunchOptions>(plain).speedUp, 1.0);

    QTemporaryDir folder;
    QFile demo(QStringLiteral(":/sim/demo-project.json"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    QJsonObject project = QJsonDocument::fromJson(demo.readAll()).object();
    project.insert(QStringLiteral("name"), QStringLiteral("Night Shift"));
    const QString path = folder.filePath(QStringLiteral("night.json"));
    qv::test::writeFile(path, QJsonDocument(project).toJson());

    const auto given = LaunchOptions::parse({"--speed-up", "2.5", path});
    ASSERT_TRUE(std::holds_alternative<LaunchOptions>(given));
    EXPECT_EQ(std::get<LaunchOptions>(given).project.name, QStringLiteral("Night Shift"));
    EXPECT_EQ(std::get<LaunchOptions>(given).speedUp, 2.5);

    for (const double bound : {0.001, 10000.0}) {
        const auto edge = LaunchOptions::parse({"--speed-up", QString::number(bound)});
        ASSERT_TRUE(std::holds_alternative<LaunchOptions>(edge)) << bound;
        EXPECT_EQ(std::get<LaunchOptions>(edge).speedUp, bound);
    }
}
