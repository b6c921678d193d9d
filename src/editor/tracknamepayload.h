#pragma once

#include <QList>
#include <QStringList>
#include <QUuid>

#include <memory>

class QMimeData;

namespace qv {

// What the editor's drags carry. Track names travel as plain text, one name a
// line, so text from other applications drops the same way; beside it, under
// a type of our own, the exact list, so a name holding a line feed arrives
// whole. Moving a card carries its group's id under another type of our own
// and no text, so no text target takes it for names.
class TrackNamePayload {
public:
    static std::unique_ptr<QMimeData> encode(const QStringList &names);
    // The names as the editor dragged them; otherwise the names in dropped
    // text: split at line feeds, empty lines dropped, nothing trimmed. Text
    // that is not valid UTF-8 gives none.
    static QStringList decode(const QMimeData &data);

    static std::unique_ptr<QMimeData> encodeGroupMove(const QList<QUuid> &groupIds);
    // The moved groups' ids, in exactly the form encodeGroupMove writes;
    // empty when the data is no card move.
    static QList<QUuid> decodeGroupMove(const QMimeData &data);

private:
    static QStringList namesFromText(const QString &text);
};

} // namespace qv
