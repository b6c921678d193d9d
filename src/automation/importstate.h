#pragma once

#include "model/apperror.h"
#include "model/importedtrack.h"

#include <QList>

#include <optional>

namespace qv {

// Where the track importer stands: its last import's tracks (maybe none) or
// failure, no import yet, or an import under way.
class ImportState {
public:
    enum class Kind { success, failure, idle, importing };

    static ImportState success(QList<ImportedTrack> tracks) { return {Kind::success, std::move(tracks), std::nullopt}; }
    static ImportState failure(AppError error) { return {Kind::failure, {}, std::move(error)}; }
    static ImportState idle() { return {Kind::idle, {}, std::nullopt}; }
    static ImportState importing() { return {Kind::importing, {}, std::nullopt}; }

    Kind kind() const { return m_kind; }
    const QList<ImportedTrack> &tracks() const { return m_tracks; }
    const std::optional<AppError> &error() const { return m_error; }

    friend bool operator==(const ImportState &, const ImportState &) = default;

private:
    ImportState(Kind kind, QList<ImportedTrack> tracks, std::optional<AppError> error)
        : m_kind(kind)
        , m_tracks(std::move(tracks))
        , m_error(std::move(error))
    {
    }

    Kind m_kind;
    QList<ImportedTrack> m_tracks;
    std::optional<AppError> m_error;
};

} // namespace qv
