#pragma once

#include "automation/attributevalues.h"
#include "model/importedtrack.h"
#include "platform/axelement.h"

#include <QList>

#include <optional>

namespace qv {

class AccessibilityController;

// Reads the open project from Logic Pro's accessibility tree: its name from
// the title of the "… - Tracks" window, and its tracks from the rows of the
// "Tracks header" group. Synchronous; runs on the automation strand.
class TrackListReader {
public:
    // The description of the group whose children are the track rows.
    static inline const QString kTracksHeader = QStringLiteral("Tracks header");
    // The header is looked for down to this depth below Logic's first window.
    static constexpr int kWindowSearchDepth = 8;

    explicit TrackListReader(const AccessibilityController &controller);

    // The open project's name; empty when Logic does not run or has no
    // window titled "… - Tracks".
    QString projectNameFromTracksWindow() const;
    // The tracks of the rows in Logic's order; none (with a log line) when
    // Logic, its windows, the header or its rows cannot be read.
    QList<ImportedTrack> enumerateTracks() const;

    // The element described "Tracks header", depth-first, examining depths
    // up to and including the limit.
    std::optional<AXElement> findTracksHeader(const AXElement &element, int limit, int depth = 0) const;
    // The track a row stands for: Track <number> “<name>”; absent for other rows.
    // The row and each of its children are read in one request each.
    std::optional<ImportedTrack> parseTrackRow(const AXElement &row) const;
    // Over a row's children as read for parsing (role, description, value).
    static bool rowHasAlternatives(const std::vector<AttributeValues> &children);
    // The value of the row's checkbox with that description; -1 when there is
    // none or its value is not an integer.
    static qint64 checkBoxValue(const std::vector<AttributeValues> &children, const QString &label);

    // The name between the first “ and the last ” of a row description;
    // absent when there is no such pair.
    static std::optional<QString> quotedName(const QString &description);

private:
    const AccessibilityController &m_controller;
};

} // namespace qv
