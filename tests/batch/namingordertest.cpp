#include "batch/filenametemplate.h"
#include "batch/namingorder.h"
#include "platform/memorykeyvaluestore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using qv::NamingElement;
using qv::NamingOrder;

namespace {

QStringList idsOf(const QList<NamingElement> &elements)
{
    QStringList ids;
    for (const NamingElement &element : elements) {
        ids.append(element.id);
    }
    return ids;
}

QList<NamingElement> loadFrom(const QByteArray &stored)
{
    qv::MemoryKeyValueStore store;
    store.setValue(NamingOrder::storeKey, stored);
    return NamingOrder::load(store);
}

const QStringList kDefaultIds{"stem", "stemIndex", "date", "version"};

} // namespace

TEST(NamingOrder, FirstUseGivesTheFourDefaultRowsAllChecked)
{
    qv::MemoryKeyValueStore store;
    const QList<NamingElement> elements = NamingOrder::load(store);
    ASSERT_EQ(elements, NamingOrder::defaultOrder());
    QStringList labels;
    for (const NamingElement &element : elements) {
        labels.append(element.label);
        EXPECT_TRUE(element.isEnabled);
    }
    EXPECT_EQ(labels, (QStringList{"Stem Title", "Stem Number (e.g. 01-09)", "Date", "Version"}));
}

TEST(NamingOrder, LoadsWhatWasStoredAndCompletesItWithTheDefaults)
{
    const struct {
        const char *name;
        QByteArray stored;
        QStringList ids;
    } cases[] = {
        {"two stored elements",
         R"([{"id":"date","label":"Date","isEnabled":false,"token":"{Date}"},
             {"id":"stem","label":"Stem Title","isEnabled":true,"token":"{Stem}"}])",
         {"date", "stem", "stemIndex", "version"}},
        {"an element of the user's own keeps its place",
         R"([{"id":"artist","label":"Artist","isEnabled":true,"token":"{Artist}"},
             {"id":"stem","label":"Stem Title","isEnabled":true,"token":"{Stem}"}])",
         {"artist", "stem", "stemIndex", "date", "version"}},
        {"a repeated id is dropped",
         R"([{"id":"stem","label":"Stem Title","isEnabled":true,"token":"{Stem}"},
             {"id":"stem","label":"Again","isEnabled":true,"token":"{Stem}"}])",
         {"stem", "stemIndex", "date", "version"}},
        {"not JSON", "{{not json", kDefaultIds},
        {"not an array", R"({"id":"stem"})", kDefaultIds},
        {"a missing key", R"([{"id":"date","label":"Date","isEnabled":false}])", kDefaultIds},
        {"a wrong type", R"([{"id":"date","label":"Date","isEnabled":"no","token":"{Date}"}])", kDefaultIds},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(idsOf(loadFrom(c.stored)), c.ids) << c.name;
    }
    EXPECT_FALSE(loadFrom(cases[0].stored).first().isEnabled) << "the stored choice is kept";
    EXPECT_EQ(loadFrom(cases[2].stored).first().label, "Stem Title") << "the first of a repeated id wins";
}

TEST(NamingOrder, SavesTheOrderAsUtf8JsonThatLoadsBackAsItWas)
{
    NamingOrder order(NamingOrder::defaultOrder());
    order.setEnabled(NamingElement::dateId, false);
    order.move("version", "stem");
    qv::MemoryKeyValueStore store;
    NamingOrder::save(store, order.elements());

    const QJsonDocument stored = QJsonDocument::fromJson(store.value(NamingOrder::storeKey).toByteArray());
    ASSERT_TRUE(stored.isArray());
    EXPECT_EQ(stored.array().first().toObject().keys(), (QStringList{"id", "isEnabled", "label", "token"}));
    EXPECT_EQ(NamingOrder::load(store), order.elements());
}

TEST(NamingOrder, MovesTheDraggedElementToTheTargetsPlace)
{
    NamingOrder order(NamingOrder::defaultOrder());
    EXPECT_TRUE(order.move("version", "stem"));
    EXPECT_EQ(idsOf(order.elements()), (QStringList{"version", "stem", "stemIndex", "date"}));
    EXPECT_TRUE(order.move("version", "date"));
    EXPECT_EQ(idsOf(order.elements()), kDefaultIds);

    for (const auto &[dragged, target] : {std::pair{"stem", "stem"}, {"from another app", "date"}, {"stem", ""}}) {
        EXPECT_FALSE(order.move(dragged, target)) << dragged << " onto " << target;
    }
    EXPECT_EQ(idsOf(order.elements()), kDefaultIds);
}

TEST(NamingOrder, TheStemCannotBeSwitchedOff)
{
    NamingOrder order(NamingOrder::defaultOrder());
    order.setEnabled(NamingElement::stemId, false);
    EXPECT_TRUE(order.elements().first().isEnabled);
}

TEST(NamingOrder, ConfirmingPutsTheTrimmedVersionTextInTheHandedBackCopyOnly)
{
    const struct {
        const char *typed;
        const char *token;
    } cases[] = {
        {"", "v{Version}"},
        {"mix2", "mix2"},
        {"  final mix ", "final mix"},
        {" \t ", "v{Version}"},
    };
    for (const auto &c : cases) {
        NamingOrder order(NamingOrder::defaultOrder());
        order.setCustomVersionText(c.typed);
        EXPECT_EQ(order.confirmed().last().token, c.token) << '"' << c.typed << '"';
        EXPECT_EQ(order.elements().last().token, "v{Version}") << "what is stored keeps the token";
    }
}

TEST(FileNameTemplate, JoinsTheProjectAndTheTokensTaken)
{
    const auto withOff = [](QStringList off, const QString &versionText = {}) {
        NamingOrder order(NamingOrder::defaultOrder());
        for (const QString &id : off) {
            order.setEnabled(id, false);
        }
        order.setCustomVersionText(versionText);
        return qv::fileNameTemplate(order.confirmed());
    };
    EXPECT_EQ(withOff({}), "{Project}_{Stem}_{StemIndex}_{Date}_v{Version}");
    EXPECT_EQ(withOff({"date"}), "{Project}_{Stem}_{StemIndex}_v{Version}");
    EXPECT_EQ(withOff({"stemIndex", "date"}), "{Project}_{Stem}_v{Version}");
    EXPECT_EQ(withOff({}, "final"), "{Project}_{Stem}_{StemIndex}_{Date}_final");
    EXPECT_EQ(withOff({"version"}, "final"), "{Project}_{Stem}_{StemIndex}_{Date}");
    EXPECT_EQ(withOff({"stemIndex", "date", "version"}), "{Project}_{Stem}");

    const QByteArray stemOff = R"([{"id":"stem","label":"Stem Title","isEnabled":false,"token":"{Stem}"},
                                   {"id":"artist","label":"Artist","isEnabled":true,"token":"{Artist}"}])";
    EXPECT_EQ(qv::fileNameTemplate(loadFrom(stemOff)), "{Project}_{Stem}_{Artist}_{StemIndex}_{Date}_v{Version}");
}
