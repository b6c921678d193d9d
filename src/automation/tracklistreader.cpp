#include "automation/tracklistreader.h"

#include "automation/accessibilitycontroller.h"
#include "automation/debuglog.h"
#include "platform/axnames.h"

#include <QUuid>

#include <algorithm>

namespace qv {

namespace {

const QString kRowPrefix = QStringLiteral("Track ");
const QString kTracksTitleSuffix = QStringLiteral(" - Tracks");
constexpr char16_t kOpeningQuote = u'\u201C';
constexpr char16_t kClosingQuote = u'\u201D';

// The number at the start of the text: its longest run of numeric characters
// (of any script), read as a decimal integer; 0 when there is none or it is
// not plain digits that fit 64 bits.
qint64 leadingNumber(const QString &text)
{
    QString run;
    for (const char32_t codePoint : text.toUcs4()) {
        if (!QChar::isNumber(codePoint)) {
            break;
        }
        run += QString::fromUcs4(&codePoint, 1);
    }
    for (const QChar character : run) {
        if (character < QLatin1Char('0') || character > QLatin1Char('9')) {
            return 0;
        }
    }
    bool ok = false;
    const qint64 number = run.toLongLong(&ok, 10);
    return ok ? number : 0;
}

} // namespace

TrackListReader::TrackListReader(const AccessibilityController &controller)
    : m_controller(controller)
{
}

QString TrackListReader::projectNameFromTracksWindow() const
{
    const auto logic = m_controller.logic();
    if (!logic) {
        return {};
    }
    const ElementReader &reader = m_controller.reader();
    const AXElement application = m_controller.accessibility().applicationElement(logic->pid);
    for (const AXElement &window : reader.elementList(ax::windows, application)) {
        const QString title = reader.stringAttribute(ax::title, window);
        if (title.endsWith(kTracksTitleSuffix)) {
            return title.chopped(kTracksTitleSuffix.size());
        }
    }
    return {};
}

QList<ImportedTrack> TrackListReader::enumerateTracks() const
{
    const auto logic = m_controller.logic();
    if (!logic) {
        log(QStringLiteral("[AX] Logic not found in running applications"));
        return {};
    }
    const ElementReader &reader = m_controller.reader();
    const AXElement application = m_controller.accessibility().applicationElement(logic->pid);
    const AXElementList windows = reader.elementList(ax::windows, application);
    if (windows.empty()) {
        log(QStringLiteral("[AX] Could not read AXWindows"));
        return {};
    }
    // Logic's first window, which need not be the Tracks window.
    const auto header = findTracksHeader(windows.front(), kWindowSearchDepth);
    if (!header) {
        log(QStringLiteral("[AX] Could not find Tracks header group in window hierarchy"));
        return {};
    }
    const auto rows = reader.optionalElementList(ax::children, *header);
    if (!rows) {
        log(QStringLiteral("[AX] Tracks header has no AXChildren"));
        return {};
    }
    QList<ImportedTrack> tracks;
    for (const AXElement &row : *rows) {
        if (auto track = parseTrackRow(row)) {
            tracks.append(std::move(*track));
        }
    }
    log(QStringLiteral("[AX] Parsed %1 tracks from Tracks header (%2 children total)").arg(tracks.size()).arg(rows->size()));
    return tracks;
}

std::optional<AXElement> TrackListReader::findTracksHeader(const AXElement &element, int limit, int depth) const
{
    return m_controller.search().findFirst(element, depth, limit + 1, std::nullopt, {ax::description},
                                           [](const AXElement &, const AttributeValues &values) {
                                               return values.string(ax::description) == kTracksHeader
                                                   ? SubtreeSearch::Visit::Match
                                                   : SubtreeSearch::Visit::Descend;
                                           });
}

std::optional<QString> TrackListReader::quotedName(const QString &description)
{
    const qsizetype opening = description.indexOf(QChar(kOpeningQuote));
    const qsizetype closing = description.lastIndexOf(QChar(kClosingQuote));
    if (opening < 0 || closing <= opening) {
        return std::nullopt;
    }
    return description.mid(opening + 1, closing - opening - 1);
}

std::optional<ImportedTrack> TrackListReader::parseTrackRow(const AXElement &row) const
{
    const ElementReader &reader = m_controller.reader();
    const AttributeValues values = reader.attributes(row, {ax::description, ax::children});
    const QString description = values.string(ax::description);
    if (!description.startsWith(kRowPrefix)) {
        return std::nullopt;
    }
    const auto name = quotedName(description);
    if (!name || name->isEmpty()) {
        return std::nullopt;
    }
    std::vector<AttributeValues> children;
    for (const AXElement &child : values.elementList(ax::children)) {
        children.push_back(reader.attributes(child, {ax::role, ax::description, ax::value}));
    }
    ImportedTrack track;
    track.id = QUuid::createUuid();
    track.name = *name;
    track.type = TrackType::audio;
    track.hasAlternatives = rowHasAlternatives(children);
    track.logicIndex = leadingNumber(description.mid(kRowPrefix.size()));
    track.isMuted = checkBoxValue(children, QStringLiteral("Mute")) == 1 || checkBoxValue(children, QStringLiteral("On/Off")) == 0;
    return track;
}

bool TrackListReader::rowHasAlternatives(const std::vector<AttributeValues> &children)
{
    return std::any_of(children.begin(), children.end(), [](const AttributeValues &child) {
        return child.string(ax::description).toLower().contains(QStringLiteral("alternatives"));
    });
}

qint64 TrackListReader::checkBoxValue(const std::vector<AttributeValues> &children, const QString &label)
{
    for (const AttributeValues &child : children) {
        if (child.string(ax::role) == ax::checkBoxRole && child.string(ax::description) == label) {
            return child.integer(ax::value).value_or(-1);
        }
    }
    return -1;
}

} // namespace qv
