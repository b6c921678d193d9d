#include "editor/tracknamepayload.h"

#include <QMimeData>

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct PayloadCase {
    const char *name;
    QString format;
    QByteArray bytes;
    QStringList names;
};

void PrintTo(const PayloadCase &value, std::ostream *out)
{
    *out << value.name;
}

class DroppedText : public testing::TestWithParam<PayloadCase> {};

TEST_P(DroppedText, GivesTheNames)
{
    QMimeData data;
    data.setData(GetParam().format, GetParam().bytes);
    EXPECT_EQ(TrackNamePayload::decode(data), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DroppedText,
    testing::Values(
        PayloadCase{"EmptyLineDropped", "text/plain", "A\n\nB", {"A", "B"}},
        PayloadCase{"TrailingLineFeedGivesNoEmptyName", "text/plain", "A\n", {"A"}},
        PayloadCase{"CarriageReturnStaysInName", "text/plain", "A\r\nB", {"A\r", "B"}},
        PayloadCase{"BlanksStay", "text/plain", " Kick \tB", {" Kick \tB"}},
        PayloadCase{"EmptyText", "text/plain", "", {}},
        PayloadCase{"LeadingByteOrderMarkStays", "text/plain", "\xef\xbb\xbfKick\nSnare",
                    {QStringLiteral("\ufeffKick"), "Snare"}},
        PayloadCase{"InvalidUtf8GivesNothing", "text/plain", "Kick\n\xff\xfe", {}},
        PayloadCase{"CharsetUtf8", "text/plain;charset=utf-8", "Caf\xc3\xa9", {QStringLiteral("Caf\u00e9")}},
        PayloadCase{"OtherCharsetRefused", "text/plain;charset=utf-16", "K\0i", {}},
        PayloadCase{"NotText", "application/octet-stream", "Kick", {}}),
    [](const auto &info) { return info.param.name; });

TEST(TrackNamePayload, NamesTravelOneALine)
{
    const std::unique_ptr<QMimeData> data =
        TrackNamePayload::encode({"Kick", QStringLiteral("Caf\u00e9"), "<b>Bass</b>"});
    EXPECT_EQ(data->text(), QStringLiteral("Kick\nCaf\u00e9\n<b>Bass</b>"));
    EXPECT_THAT(TrackNamePayload::decode(*data), ElementsAre("Kick", QStringLiteral("Caf\u00e9"), "<b>Bass</b>"));
    EXPECT_THAT(TrackNamePayload::decodeGroupMove(*data), IsEmpty());
}

class DraggedName : public testing::TestWithParam<QString> {};

TEST_P(DraggedName, ArrivesAsItLeft)
{
    const QStringList names{GetParam(), "Kick", GetParam()};
    EXPECT_EQ(TrackNamePayload::decode(*TrackNamePayload::encode(names)), names);
    EXPECT_EQ(TrackNamePayload::decode(*TrackNamePayload::encode({GetParam()})), QStringList{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Names, DraggedName,
                         testing::Values(QStringLiteral("\ufeffKick"), QStringLiteral("\ufeff"),
                                         QStringLiteral("Lead\nVox"), QStringLiteral("\n"), QStringLiteral("Pad\r"),
                                         QStringLiteral(" Bass \t"), QStringLiteral("\u05ea\u05d5\u05e4\u05d9\u05dd 2"),
                                         QStringLiteral("\u202eevil\u202c"), QStringLiteral("%41 \"[\"]\\"),
                                         QStringLiteral("\U0001F941 Drums"), QStringLiteral("Caf\u0065\u0301")));

TEST(TrackNamePayload, ListFromAnotherSourceMustBeNamesOnly)
{
    // Unencoded characters, a stray %, lower-case hex, bytes that are no UTF-8.
    for (const QByteArray &bytes : {QByteArray("Kick Drum"), QByteArray("Kick%"), QByteArray("Kick%2"),
                                    QByteArray("Caf%c3%a9"), QByteArray("Kick\n%FF")}) {
        QMimeData data;
        data.setText("Kick");
        data.setData("application/x-quaverlay-track-names", bytes);
        EXPECT_THAT(TrackNamePayload::decode(data), IsEmpty()) << bytes.toStdString();
    }
}

TEST(TrackNamePayload, GroupMoveCarriesIdsAndNoText)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const std::unique_ptr<QMimeData> data = TrackNamePayload::encodeGroupMove({first, second});
    EXPECT_FALSE(data->hasText());
    EXPECT_THAT(TrackNamePayload::decode(*data), IsEmpty());
    EXPECT_THAT(TrackNamePayload::decodeGroupMove(*data), ElementsAre(first, second));
}

TEST(TrackNamePayload, GroupMoveTakesOnlyTheFormItWrites)
{
    const QUuid id = QUuid::createUuid();
    const QByteArray written = id.toString(QUuid::WithoutBraces).toLatin1();
    for (const QByteArray &bytes : {written + "x", written + "\n", "{" + written, "{" + written + "}", written.toUpper(),
                                    written.chopped(1), QByteArray()}) {
        QMimeData data;
        data.setData("application/x-quaverlay-stem-groups", bytes);
        EXPECT_THAT(TrackNamePayload::decodeGroupMove(data), IsEmpty()) << bytes.toStdString();
    }
    QMimeData data;
    data.setData("application/x-quaverlay-stem-groups", written);
    EXPECT_THAT(TrackNamePayload::decodeGroupMove(data), ElementsAre(id));
}

} // namespace
} // namespace qv
