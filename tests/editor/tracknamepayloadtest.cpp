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

TEST(TrackNamePayload, GroupMoveCarriesIdsAndNoText)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const std::unique_ptr<QMimeData> data = TrackNamePayload::encodeGroupMove({first, second});
    EXPECT_FALSE(data->hasText());
    EXPECT_THAT(TrackNamePayload::decode(*data), IsEmpty());
    EXPECT_THAT(TrackNamePayload::decodeGroupMove(*data), ElementsAre(first, second));
}

} // namespace
} // namespace qv
