#pragma once

#include <QList>
#include <QStringList>
#include <QUuid>

#include <memory>

class QMimeData;

namespace qv {

// What the editor's drags carry. Track names travel as plain text, one name a
// line, so text from other applications drops the same way. Moving a card
// carries its group's id under a type of our own and no text, so no text
// target takes it for names.
class TrackNamePayload {
public:
    static std::unique_ptr<QMimeData> encode(const QStringList &names);
    // The names in dropped text: split at line feeds, empty lines dropped,
    // nothing trimmed. Text that is not valid UTF-8 gives none.
    static QStringList decode(const QMimeData &data);

    static std::unique_ptr<QMimeData> encodeGroupMove(const QList<QUuid> &groupIds);
    // The moved groups' ids; empty when the data is no card move.
    static QList<QUuid> decodeGroupMove(const QMimeData &data);

private:
    static QStringList namesFromText(const QString &text);
};

} // namespace qv
