#include "model/namepattern.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <random>

// Each pattern is matched against the regular expression it stands for, on
// names drawn from the characters the pieces care about: wherever a match of
// the expression can end from the name's start, and start to reach its end,
// the pattern says the same.
namespace {

using qv::NamePattern;

struct Drawn {
    NamePattern pattern;
    QString expression;
};

Drawn operator+(const Drawn &a, const Drawn &b)
{
    return {a.pattern + b.pattern, a.expression + b.expression};
}

Drawn optional(const Drawn &drawn)
{
    return {drawn.pattern.optional(), QStringLiteral("(?:") + drawn.expression + QStringLiteral(")?")};
}

// The pieces, each with the expression the reading of versions once used.
const std::vector<std::function<Drawn()>> &pieces()
{
    static const std::vector<std::function<Drawn()>> all{
        [] { return Drawn{NamePattern::text(QStringLiteral("_v")), QStringLiteral("_v")}; },
        [] { return Drawn{NamePattern::text(QStringLiteral("0")), QStringLiteral("0")}; },
        [] { return Drawn{NamePattern::text(QStringLiteral("-")), QStringLiteral("-")}; },
        [] {
            return Drawn{NamePattern::oneOf({QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("v")}),
                         QStringLiteral("(?:1|10|v)")};
        },
        [] { return Drawn{NamePattern::anyText(), QStringLiteral(".*")}; },
        [] { return Drawn{NamePattern::anyTextWithout(QLatin1Char('.')), QStringLiteral("[^.]*")}; },
        [] { return Drawn{NamePattern::digits(2, 2), QStringLiteral("[0-9]{2}")}; },
        [] { return Drawn{NamePattern::digits(1, -1), QStringLiteral("[0-9]+")}; },
        [] { return Drawn{NamePattern::version(), QStringLiteral("(?:00[1-9]|0[1-9][0-9]|[1-9][0-9]{2,})")}; },
        [] {
            return Drawn{NamePattern::stemIndex(),
                         QStringLiteral("(?:[0-9]{2}-[0-9]{2}|([0-9](?-1)[0-9]|[0-9]{3}-[1-9][0-9]{2}))")};
        },
    };
    return all;
}

class Draw {
public:
    explicit Draw(unsigned seed)
        : m_random(seed)
    {
    }

    int upTo(int most) { return std::uniform_int_distribution<int>(0, most)(m_random); }

    Drawn pattern(int depth)
    {
        Drawn drawn;
        for (int count = upTo(4); count > 0; --count) {
            const Drawn piece = depth > 0 && upTo(4) == 0 ? optional(pattern(depth - 1))
                                                          : pieces()[std::size_t(upTo(int(pieces().size()) - 1))]();
            drawn = drawn + piece;
        }
        return drawn;
    }

    QString name()
    {
        static const QString characters = QStringLiteral("0001123459-_.v ");
        QString name;
        for (int length = upTo(14); length > 0; --length) {
            name += characters.at(upTo(int(characters.size()) - 1));
        }
        return name;
    }

private:
    std::mt19937 m_random;
};

QRegularExpression wholeText(const QString &expression)
{
    return QRegularExpression(QStringLiteral(R"(\A(?:)") + expression + QStringLiteral(R"()\z)"),
                              QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

TEST(NamePattern, ReadsANameAsItsRegularExpressionWould)
{
    Draw draw(20261217);
    for (int run = 0; run < 3000; ++run) {
        const Drawn drawn = draw.pattern(2);
        const QRegularExpression whole = wholeText(drawn.expression);
        for (int names = 0; names < 8; ++names) {
            const QString name = draw.name();
            const NamePattern::Positions ends = drawn.pattern.endsFromStart(name);
            const NamePattern::Positions starts = drawn.pattern.startsToEnd(name);
            for (qsizetype position = 0; position <= name.size(); ++position) {
                ASSERT_EQ(ends[std::size_t(position)], whole.match(name.first(position)).hasMatch())
                    << drawn.expression.toStdString() << " on \"" << name.toStdString() << "\" up to " << position;
                ASSERT_EQ(starts[std::size_t(position)], whole.match(name.sliced(position)).hasMatch())
                    << drawn.expression.toStdString() << " on \"" << name.toStdString() << "\" from " << position;
            }
            ASSERT_EQ(drawn.pattern.matchesWhole(name), ends.back());
        }
    }
}

TEST(NamePattern, VersionsAndStemIndexesAsTheTemplateWritesThem)
{
    const struct {
        NamePattern pattern;
        const char *name;
        bool matches;
    } cases[] = {
        {NamePattern::version(), "001", true},
        {NamePattern::version(), "000", false},
        {NamePattern::version(), "01", false},
        {NamePattern::version(), "1000", true},
        {NamePattern::version(), "0100", false},
        {NamePattern::stemIndex(), "03-12", true},
        {NamePattern::stemIndex(), "007-120", true},
        {NamePattern::stemIndex(), "007-012", false},
        {NamePattern::stemIndex(), "7-12", false},
        {NamePattern::stemIndex(), "0005-1000", true},
        {NamePattern::stemIndex(), "05-1000", false},
        {NamePattern(), "", true},
        {NamePattern::anyText(), "", true},
        {NamePattern::text(QStringLiteral("a")).optional(), "", true},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(testCase.pattern.matchesWhole(QString::fromUtf8(testCase.name)), testCase.matches) << testCase.name;
    }
}
