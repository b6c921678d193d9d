#include "model/keywordgrouping.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace qv {

namespace {

using Keywords = QList<QStringView>;

// A category takes a track when its lower-cased name contains one of the
// keywords, begins with one of the prefixes, holds one of the whole words, or
// matches the pattern.
struct Category {
    QStringView name;
    qint64 outputPosition;
    Keywords contains;
    Keywords prefixes = {};
    Keywords wholeWords = {};
    QStringView pattern = {};
};

// In test order: "sub bass" before the drum words, the drum words before "bass",
// the background-vocal prefixes before guitars, keys and vocals.
const std::array<Category, 10> &categories()
{
    static const std::array<Category, 10> table{{
        {u"Sub Bass", 1, {u"sub bass"}},
        {u"Drums", 0,
         {u"kick", u"kik", u"snare", u"snr", u"hihat", u"hh", u"hat", u"overhead", u"room", u"tom", u"perc", u"clap",
          u"cym", u"drums", u"drum"},
         {}, {u"oh", u"rm"}},
        {u"Bass", 2, {u"bass", u"sub"}},
        {u"BKG Vocals", 5, {}, {u"bkg", u"bgv", u"ooh"}},
        {u"Guitars", 3, {u"guitar", u"git", u"lead gtr", u"ac guit", u"acg"}, {u"elg", u"el gtr", u"gtr"}, {},
         uR"(^ac\s+([0-9a-z]|guit|chord|verse|riff|lead|clean|rhythm))"},
        {u"Keys", 4,
         {u"keys", u"piano", u"pno", u"synth", u"pad", u"organ", u"clav", u"rhodes", u"wurli", u"ep", u"muse",
          u"prophet", u"moog", u"juno"}},
        {u"Vocals", 6,
         {u"vox", u"vocal", u"voc", u"lead vox", u"lead vocal", u"bv", u"bg vox", u"harmony", u"adlib", u"ad lib",
          u"hook"}},
        {u"Strings", 7, {u"strings", u"vln", u"violin", u"viola", u"cello", u"orch"}},
        {u"Brass", 8, {u"brass", u"trumpet", u"trombone", u"sax", u"horn"}},
        {u"FX", 9, {u"fx", u"effect", u"foley", u"atmo", u"ambient", u"noise", u"riser", u"hit"}},
    }};
    return table;
}

// Unicode-aware, so word boundaries and blanks follow the Unicode classes.
QRegularExpression unicodeExpression(const QString &pattern, QRegularExpression::PatternOptions options = {})
{
    return QRegularExpression(pattern, options | QRegularExpression::UseUnicodePropertiesOption);
}

class CategoryTest {
public:
    explicit CategoryTest(const Category &category)
        : m_category(&category)
        , m_pattern(unicodeExpression(category.pattern.toString(), QRegularExpression::CaseInsensitiveOption))
    {
        for (const QStringView word : category.wholeWords) {
            m_wholeWords.append(unicodeExpression(QStringLiteral("\\b") + word.toString() + QStringLiteral("\\b")));
        }
    }

    bool takes(const QString &lowerName) const
    {
        auto any = [](const Keywords &keywords, auto test) { return std::any_of(keywords.begin(), keywords.end(), test); };
        return any(m_category->contains, [&](QStringView keyword) { return lowerName.contains(keyword); })
            || any(m_category->prefixes, [&](QStringView prefix) { return lowerName.startsWith(prefix); })
            || std::any_of(m_wholeWords.cbegin(), m_wholeWords.cend(),
                           [&](const QRegularExpression &word) { return word.match(lowerName).hasMatch(); })
            || (!m_category->pattern.isEmpty() && m_pattern.match(lowerName).hasMatch());
    }

private:
    const Category *m_category;
    QRegularExpression m_pattern;
    QList<QRegularExpression> m_wholeWords;
};

} // namespace

QList<StemGroup> suggestGroups(const QList<ImportedTrack> &tracks)
{
    QList<CategoryTest> tests;
    for (const Category &category : categories()) {
        tests.append(CategoryTest(category));
    }

    std::array<QList<const ImportedTrack *>, 10> members;
    for (const ImportedTrack &track : tracks) {
        if (track.isMuted) {
            continue;
        }
        const QString lowerName = track.name.toLower();
        const auto taker = std::find_if(tests.cbegin(), tests.cend(),
                                        [&](const CategoryTest &test) { return test.takes(lowerName); });
        if (taker != tests.cend()) {
            members[std::distance(tests.cbegin(), taker)].append(&track);
        }
    }

    QList<StemGroup> groups;
    for (std::size_t i = 0; i < categories().size(); ++i) {
        const Category &category = categories()[i];
        if (members[i].isEmpty()) {
            continue;
        }
        StemGroup group = StemGroup::withName(category.name.toString(), category.outputPosition);
        for (const ImportedTrack *track : members[i]) {
            group.trackNames.append(track->name);
            group.requiresRealTimeBounce = group.requiresRealTimeBounce || track->requiresRealTimeBounce;
        }
        groups.append(std::move(group));
    }
    std::sort(groups.begin(), groups.end(), [](const StemGroup &a, const StemGroup &b) { return a.order < b.order; });
    return groups;
}

} // namespace qv
