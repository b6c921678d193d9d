#include "matrixjson.h"

#include "pipeline/compatibilitymatrix.h"
#include "pipeline/compatibilityservice.h"
#include "pipeline/versioncomparison.h"
#include "support/testdata.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using qv::CompatibilityMatrix;
using qv::MatrixEntry;
using qv::test::completeMatrix;
using qv::test::editedJson;
using qv::test::toBytes;

namespace {

const char *const kEntry = "entries.0";

// Every required key, at every level, of an entry.
const char *const kRequiredEntryKeys[] = {
    "id",
    "logicVersionRange",
    "logicVersionRange.min",
    "logicVersionRange.max",
    "macosVersionRange",
    "macosVersionRange.min",
    "macosVersionRange.max",
    "automation",
    "automation.appleScript",
    "automation.appleScript.trackListKeyPath",
    "automation.appleScript.soloProperty",
    "automation.appleScript.muteProperty",
    "automation.appleScript.bounceMenuPath",
    "automation.appleScript.dryRunProbe",
    "automation.accessibilityUI",
    "automation.accessibilityUI.bounceDialogTitle",
    "automation.accessibilityUI.confirmButtonLabels",
    "automation.accessibilityUI.cancelButtonLabels",
    "automation.accessibilityUI.dialogDetectionTimeout",
    "automation.accessibilityUI.fieldOrder",
    "automation.timings",
    "automation.timings.postSoloDelay",
    "automation.timings.preBounceDelay",
    "automation.timings.dialogAppearTimeout",
    "automation.timings.postBounceUnsolo",
    "knownIssues",
    "knownIssues.0.description",
};

std::optional<CompatibilityMatrix> decodeEdited(const QString &path, const std::optional<QJsonValue> &value)
{
    return CompatibilityMatrix::decode(toBytes(editedJson(completeMatrix(), path, value))).matrix;
}

MatrixEntry entry(const QString &id, const QString &logicMin, const QString &logicMax, const QString &macosMin,
                  const QString &macosMax)
{
    MatrixEntry result = qv::builtInFallbackEntry();
    result.id = id;
    result.logicVersionRange = {logicMin, logicMax};
    result.macosVersionRange = {macosMin, macosMax};
    return result;
}

} // namespace

TEST(CompatibilityMatrix, DecodesEveryFieldOfACompleteDocument)
{
    const auto decoded = CompatibilityMatrix::decode(toBytes(completeMatrix()));
    ASSERT_TRUE(decoded.matrix) << decoded.error.toStdString();
    const CompatibilityMatrix &matrix = *decoded.matrix;
    EXPECT_EQ(matrix.schemaVersion, QStringLiteral("1"));
    EXPECT_EQ(matrix.generated, QStringLiteral("2024-10-01T00:00:00Z"));
    ASSERT_EQ(matrix.entries.size(), 1);
    const MatrixEntry &first = matrix.entries.first();
    EXPECT_EQ(first.id, QStringLiteral("logic-11"));
    EXPECT_EQ(first.logicVersionRange, (qv::VersionRange{QStringLiteral("11.0"), QStringLiteral("11.9")}));
    EXPECT_EQ(first.appMinVersion, QStringLiteral("1.2.0"));
    EXPECT_EQ(first.automation.appleScript.bounceMenuPath.last(), QStringLiteral("Project or Section\u2026"));
    EXPECT_EQ(first.automation.accessibilityUI.confirmButtonLabels.value(QStringLiteral("de")),
              (QStringList{QStringLiteral("OK"), QStringLiteral("Bouncen")}));
    EXPECT_EQ(first.automation.accessibilityUI.cancelButtonLabels.value(QStringLiteral("de")), QStringLiteral("Abbrechen"));
    // An integer literal reads as a floating-point number.
    EXPECT_EQ(first.automation.timings.dialogAppearTimeout, 20.0);
    EXPECT_EQ(first.automation.timings.preBounceDelay, 0.25);
    ASSERT_EQ(first.knownIssues.size(), 1);
    EXPECT_EQ(first.knownIssues.first(),
              (qv::KnownIssue{QStringLiteral("KI-1"), QStringLiteral("Slow dialog"), QStringLiteral("Wait")}));
    ASSERT_TRUE(matrix.fallback);
    EXPECT_EQ(matrix.fallback->id, QStringLiteral("remote-fallback"));
}

TEST(CompatibilityMatrix, AnyMissingOrNullRequiredKeyRejectsTheWholeDocument)
{
    QStringList paths = {QStringLiteral("schemaVersion"), QStringLiteral("generated"), QStringLiteral("entries")};
    for (const char *key : kRequiredEntryKeys) {
        paths.append(QStringLiteral("entries.0.") + QString::fromLatin1(key));
        paths.append(QStringLiteral("fallback.") + QString::fromLatin1(key));
    }
    // The fallback entry has no known issue to strip a key from.
    paths.removeAll(QStringLiteral("fallback.knownIssues.0.description"));
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const auto missing = CompatibilityMatrix::decode(toBytes(editedJson(completeMatrix(), path, std::nullopt)));
        EXPECT_FALSE(missing.matrix);
        EXPECT_TRUE(missing.error.contains(QString(path).replace(QStringLiteral(".0"), QStringLiteral("[0]"))))
            << missing.error.toStdString();
        EXPECT_FALSE(decodeEdited(path, QJsonValue(QJsonValue::Null)));
    }
}

TEST(CompatibilityMatrix, OptionalKeysMayBeMissingOrNull)
{
    for (const char *path : {"entries.0.appMinVersion", "fallback", "entries.0.knownIssues.0.code",
                             "entries.0.knownIssues.0.workaround"}) {
        SCOPED_TRACE(path);
        const auto missing = decodeEdited(QString::fromLatin1(path), std::nullopt);
        const auto null = decodeEdited(QString::fromLatin1(path), QJsonValue(QJsonValue::Null));
        ASSERT_TRUE(missing);
        ASSERT_TRUE(null);
        EXPECT_EQ(*missing, *null);
    }
    EXPECT_FALSE(decodeEdited(QStringLiteral("fallback"), std::nullopt)->fallback);
    EXPECT_FALSE(decodeEdited(QStringLiteral("entries.0.appMinVersion"), std::nullopt)->entries.first().appMinVersion);
    // Present entries that nothing reads are still required to be well formed.
    EXPECT_TRUE(decodeEdited(QStringLiteral("entries.0.knownIssues"), QJsonArray()));
    EXPECT_TRUE(decodeEdited(QStringLiteral("entries"), QJsonArray()));
}

TEST(CompatibilityMatrix, AValueOfTheWrongTypeRejectsTheWholeDocument)
{
    const QString entryPath = QString::fromLatin1(kEntry);
    const std::pair<QString, QJsonValue> cases[] = {
        {entryPath + QStringLiteral(".automation.timings.dialogAppearTimeout"), QStringLiteral("20")},
        {entryPath + QStringLiteral(".automation.timings.postSoloDelay"), true},
        {entryPath + QStringLiteral(".automation.accessibilityUI.dialogDetectionTimeout"), QStringLiteral("15")},
        {QStringLiteral("schemaVersion"), 1},
        {QStringLiteral("generated"), false},
        {entryPath + QStringLiteral(".id"), 7},
        {entryPath + QStringLiteral(".logicVersionRange.min"), 11},
        {entryPath + QStringLiteral(".appMinVersion"), 1.2},
        {entryPath + QStringLiteral(".automation.appleScript.bounceMenuPath.1"), 3},
        {entryPath + QStringLiteral(".automation.appleScript.bounceMenuPath"), QStringLiteral("File")},
        {entryPath + QStringLiteral(".automation.accessibilityUI.confirmButtonLabels.en"), QStringLiteral("OK")},
        {entryPath + QStringLiteral(".automation.accessibilityUI.cancelButtonLabels.en"), QJsonArray{QStringLiteral("Cancel")}},
        {entryPath + QStringLiteral(".automation.accessibilityUI.fieldOrder"), QJsonObject()},
        {entryPath + QStringLiteral(".knownIssues.0"), QStringLiteral("issue")},
        {entryPath + QStringLiteral(".knownIssues.0.code"), 1},
        {entryPath + QStringLiteral(".automation.timings"), QJsonArray()},
        {entryPath, QStringLiteral("entry")},
        {QStringLiteral("entries"), QJsonObject()},
        {QStringLiteral("fallback"), QStringLiteral("fallback")},
    };
    for (const auto &[path, value] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(decodeEdited(path, value));
    }
    for (const QByteArray &bytes : {QByteArray(), QByteArray("not json"), QByteArray("[]"), QByteArray("{\"schemaVersion\": \"1\",}")}) {
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_FALSE(CompatibilityMatrix::decode(bytes).matrix);
    }
}

TEST(CompatibilityMatrix, UnknownKeysAtAnyLevelAreIgnored)
{
    QJsonValue document = completeMatrix();
    for (const char *path : {"extra", "entries.0.extra", "entries.0.logicVersionRange.extra", "entries.0.automation.extra",
                             "entries.0.automation.appleScript.extra", "entries.0.automation.accessibilityUI.extra",
                             "entries.0.automation.timings.extra", "entries.0.knownIssues.0.extra", "fallback.extra"}) {
        document = editedJson(document, QString::fromLatin1(path), QJsonObject{{QStringLiteral("any"), 1}});
    }
    const auto withExtras = CompatibilityMatrix::decode(toBytes(document)).matrix;
    ASSERT_TRUE(withExtras);
    EXPECT_EQ(*withExtras, *CompatibilityMatrix::decode(toBytes(completeMatrix())).matrix);
}

TEST(CompatibilityMatrix, MenuTitlesAndDialogTitlesPassThroughUnchanged)
{
    QFile file(qv::test::testDataPath(QStringLiteral("matrix-quoted-menu-title.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto matrix = CompatibilityMatrix::decode(file.readAll()).matrix;
    ASSERT_TRUE(matrix);
    const MatrixEntry &first = matrix->entries.first();
    EXPECT_EQ(first.automation.appleScript.bounceMenuPath,
              (QStringList{QStringLiteral("File"), QStringLiteral("Bounce \"All\""),
                           QStringLiteral("Project or Section \"Final\" \\ \u2026")}));
    EXPECT_EQ(first.automation.accessibilityUI.bounceDialogTitle, QStringLiteral("Bounce \"Mix\""));
}

TEST(CompatibilityMatrix, BuiltInEntryHasItsFixedValues)
{
    const MatrixEntry entry = qv::builtInFallbackEntry();
    EXPECT_EQ(entry.id, QStringLiteral("fallback"));
    EXPECT_EQ(entry.logicVersionRange, (qv::VersionRange{QStringLiteral("10.7.5"), QStringLiteral("99.99.99")}));
    EXPECT_EQ(entry.macosVersionRange, (qv::VersionRange{QStringLiteral("13.0"), QStringLiteral("99.99")}));
    EXPECT_FALSE(entry.appMinVersion);
    const QString probe = entry.automation.appleScript.dryRunProbe;
    EXPECT_EQ(probe, QStringLiteral("name of application \"Logic Pro\""));
    EXPECT_EQ(probe.size(), 31);
    EXPECT_EQ(entry.automation.appleScript.bounceMenuPath.last().back(), QChar(0x2026));
    EXPECT_EQ(entry.automation.accessibilityUI.confirmButtonLabels.value(QStringLiteral("en")),
              (QStringList{QStringLiteral("OK"), QStringLiteral("Bounce")}));
    EXPECT_EQ(entry.automation.timings, (qv::TimingConfig{0.5, 0.5, 20.0, 0.2}));
    EXPECT_EQ(entry.automation.accessibilityUI.dialogDetectionTimeout, 15.0);
    EXPECT_TRUE(entry.knownIssues.isEmpty());
}

TEST(CompatibilityMatrix, BundledCopyIsCompiledInAndDecodes)
{
    QFile file(qv::CompatibilityService::bundledResourcePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto decoded = CompatibilityMatrix::decode(file.readAll());
    ASSERT_TRUE(decoded.matrix) << decoded.error.toStdString();
    const CompatibilityMatrix &matrix = *decoded.matrix;
    EXPECT_EQ(matrix.schemaVersion, CompatibilityMatrix::supportedSchemaVersion());
    EXPECT_GE(matrix.entries.size(), 3);
    EXPECT_TRUE(matrix.fallback);
    bool anotherLanguage = false;
    bool knownIssues = false;
    for (const MatrixEntry &entry : matrix.entries) {
        const auto &labels = entry.automation.accessibilityUI.confirmButtonLabels;
        EXPECT_TRUE(labels.contains(QStringLiteral("en"))) << entry.id.toStdString();
        anotherLanguage = anotherLanguage || labels.size() > 1;
        knownIssues = knownIssues || !entry.knownIssues.isEmpty();
        EXPECT_EQ(entry.withSafeTimings(), entry) << entry.id.toStdString();
    }
    EXPECT_TRUE(anotherLanguage);
    EXPECT_TRUE(knownIssues);
}

TEST(CompareVersions, DottedVersionTable)
{
    struct Case {
        const char *a;
        const char *b;
        int expected;
    };
    const Case cases[] = {
        {"11.1", "11.1.2", -1},
        {"11.1", "11.1.0", 0},
        {"10.10", "10.9", 1},
        {"1.01", "1.1", 0},
        {"15.0 beta", "15", 0},
        {"", "0.0", 0},
        {"14.x.2", "14.2", 0},
        {"2", "10", -1},
        {"+5", "5", 0},
        {"-1", "0", -1},
        {"1..2", "1.2", 0},
        {" 1", "1", -1},
        {"+", "0", 0},
        {"9223372036854775807", "9223372036854775806", 1},
        {"9223372036854775808.1", "1", 0},
        {"-9223372036854775808", "0", -1},
        {"\u0661\u0662", "0", 0},
        {"abc", "0", 0},
        {"11.2", "11.1.99", 1},
    };
    for (const Case &c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(qv::compareVersions(a, b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(qv::compareVersions(b, a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(CompatibilityMatrix, EntryForPicksTheFirstFittingEntryElseTheFallbacks)
{
    CompatibilityMatrix matrix;
    matrix.schemaVersion = QStringLiteral("1");
    matrix.entries = {
        entry(QStringLiteral("narrow"), QStringLiteral("11.1.1"), QStringLiteral("11.9"), QStringLiteral("14.0"), QStringLiteral("14.5")),
        entry(QStringLiteral("first-overlap"), QStringLiteral("11.0"), QStringLiteral("11.9"), QStringLiteral("14.0"), QStringLiteral("14.5")),
        entry(QStringLiteral("second-overlap"), QStringLiteral("11.0"), QStringLiteral("11.9"), QStringLiteral("13.0"), QStringLiteral("15.0")),
        entry(QStringLiteral("from-zero"), QStringLiteral("0"), QStringLiteral("0.0.0"), QStringLiteral("13.0"), QStringLiteral("99")),
    };
    MatrixEntry remoteFallback = qv::builtInFallbackEntry();
    remoteFallback.id = QStringLiteral("remote-fallback");

    struct Case {
        const char *schema;
        const char *logic;
        const char *macos;
        bool withFallback;
        const char *expected;
    };
    const Case cases[] = {
        {"1", "11.1", "14.5.0", true, "first-overlap"},  // 11.1 is 11.1.0, below 11.1.1; 14.5.0 is the upper end
        {"1", "11.1.1", "14.5.0", true, "narrow"},
        {"1", "11.1", "14.6", true, "second-overlap"},
        {"1", "0.0.0", "14.5.0", true, "from-zero"},
        {"1", "12.0", "14.5.0", true, "remote-fallback"},
        {"1", "12.0", "14.5.0", false, "fallback"},
        {"1.0", "11.1", "14.5.0", true, "first-overlap"},
        {"0.9", "11.1", "14.5.0", true, "first-overlap"},
        {"no number", "11.1", "14.5.0", true, "first-overlap"},
        {"2", "11.1", "14.5.0", true, "remote-fallback"},
        {"1.1", "11.1", "14.5.0", true, "remote-fallback"},
        {"2", "11.1", "14.5.0", false, "fallback"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.schema) + " " + c.logic + " " + c.macos);
        matrix.schemaVersion = QString::fromUtf8(c.schema);
        matrix.fallback = c.withFallback ? std::optional(remoteFallback) : std::nullopt;
        EXPECT_EQ(matrix.entryFor(QString::fromUtf8(c.logic), QString::fromUtf8(c.macos)).id, QString::fromUtf8(c.expected));
    }
}

TEST(MatrixEntry, WaitsAreClampedAndValuesThatAreNoSecondsTakeTheBuiltInOnes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const qv::TimingConfig builtIn = qv::builtInFallbackEntry().automation.timings;
    struct Case {
        double delay;
        double timeout;
        // What the delays and the dialog time-out become; absent: the built-in value.
        std::optional<double> safeDelay;
        std::optional<double> safeTimeout;
    };
    const Case cases[] = {
        {0.0, 600.0, 0.0, 600.0},       {60.0, 1.0, 60.0, 1.0},           {60.5, 600.5, 60.0, 600.0},
        {3600.0, 0.001, 60.0, 1.0},     {0.25, 0.0, 0.25, 1.0},           {-0.1, -5.0, {}, {}},
        {nan, nan, {}, {}},             {inf, inf, {}, {}},               {-inf, -inf, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.delay) + " / " + std::to_string(c.timeout));
        MatrixEntry entry = qv::builtInFallbackEntry();
        entry.automation.timings = {c.delay, c.delay, c.timeout, c.delay};
        entry.automation.accessibilityUI.dialogDetectionTimeout = -1;
        const MatrixEntry safe = entry.withSafeTimings();
        const qv::TimingConfig &t = safe.automation.timings;
        EXPECT_EQ(t.postSoloDelay, c.safeDelay.value_or(builtIn.postSoloDelay));
        EXPECT_EQ(t.preBounceDelay, c.safeDelay.value_or(builtIn.preBounceDelay));
        EXPECT_EQ(t.postBounceUnsolo, c.safeDelay.value_or(builtIn.postBounceUnsolo));
        EXPECT_EQ(t.dialogAppearTimeout, c.safeTimeout.value_or(builtIn.dialogAppearTimeout));
        // Nothing reads the detection time-out, so it travels as it is.
        EXPECT_EQ(safe.automation.accessibilityUI.dialogDetectionTimeout, -1);
    }
}
