#include "pipeline/fseventsmatchstate.h"

#include "automation/stemfilenames.h"
#include "model/namematch.h"

#include <QFileInfo>

namespace qv {

FSEventsMatchState::FSEventsMatchState(const QString &stemBaseName, QDateTime jobStartedAt,
                                       QSet<QString> extensions)
    // As the save panel's name check: a typed name that ends in an audio
    // extension gets no second one.
    : m_stemBaseName(nameKey(StemFileNames::normalizedBaseName(stemBaseName)))
    , m_jobStartedAt(std::move(jobStartedAt))
    , m_extensions(std::move(extensions))
{
}

void FSEventsMatchState::handleEvent(const FileEvent &event)
{
    if (!(event.flags & FileEvents::ItemIsFile) || (event.flags & FileEvents::ItemRemoved)) {
        return;
    }
    const QFileInfo entry(event.path);
    if (!matchesName(entry) || !entry.exists() || !isNewer(entry)) {
        return;
    }
    {
        std::lock_guard lock(m_lock);
        if (m_matchedPath) {
            return;
        }
        m_matchedPath = entry.absoluteFilePath();
    }
    m_wake.request_stop();
}

bool FSEventsMatchState::matchesEntry(const QFileInfo &entry) const
{
    return matchesName(entry) && isNewer(entry);
}

std::optional<QString> FSEventsMatchState::matchedPath() const
{
    std::lock_guard lock(m_lock);
    return m_matchedPath;
}

bool FSEventsMatchState::matchesName(const QFileInfo &entry) const
{
    return m_extensions.contains(entry.suffix().toLower()) && nameKey(entry.completeBaseName()) == m_stemBaseName;
}

bool FSEventsMatchState::isNewer(const QFileInfo &entry) const
{
    // An unreadable date is the distant past, never later than the start.
    const QDateTime modified = entry.lastModified();
    return modified.isValid() && modified > m_jobStartedAt;
}

} // namespace qv
