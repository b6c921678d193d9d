#include "editor/dropdispatcher.h"

#include "app/appstate.h"
#include "editor/stemgroupeditormodel.h"
#include "editor/tracknamepayload.h"
#include "model/namematch.h"
#include "model/stemgroupmanager.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace qv {

namespace {

QSet<QString> unmutedUnassignedKeys(const StemGroupManager &manager)
{
    QSet<QString> keys;
    for (const ImportedTrack &track : manager.unassignedTracks()) {
        if (!track.isMuted) {
            keys.insert(nameKey(track.name));
        }
    }
    return keys;
}

// The names of unmuted unassigned tracks, each once, in the order dropped.
QStringList qualifyingNames(const StemGroupManager &manager, const QStringList &names)
{
    const QSet<QString> qualifying = unmutedUnassignedKeys(manager);
    QSet<QString> kept;
    QStringList result;
    for (const QString &name : names) {
        const QString key = nameKey(name);
        if (qualifying.contains(key) && !kept.contains(key)) {
            kept.insert(key);
            result.append(name);
        }
    }
    return result;
}

bool groupNamed(const StemGroupManager &manager, const QString &name)
{
    const QList<StemGroup> &groups = manager.stemGroups();
    return std::any_of(groups.cbegin(), groups.cend(), [&](const StemGroup &group) { return sameName(group.name, name); });
}

} // namespace

DropDispatcher::DropDispatcher(AppState &app, StemGroupEditorModel &model)
    : m_app(app)
    , m_model(model)
{
}

bool DropDispatcher::carriesNames(const QMimeData &data)
{
    return data.hasText();
}

bool DropDispatcher::carriesGroupMove(const QMimeData &data)
{
    return !TrackNamePayload::decodeGroupMove(data).isEmpty();
}

bool DropDispatcher::accept(QDropEvent &event)
{
    if (event.source()) {
        event.acceptProposedAction();
    } else if (event.possibleActions().testFlag(Qt::CopyAction)) {
        event.setDropAction(Qt::CopyAction);
        event.accept();
    } else {
        event.ignore();
    }
    return event.isAccepted();
}

void DropDispatcher::dropOnCard(const QMimeData &data, const QUuid &groupId)
{
    const QStringList names = TrackNamePayload::decode(data);
    if (names.isEmpty()) {
        return;
    }
    m_app.stemGroupManager().assignTracks(names, groupId);
    m_model.deselect(names);
}

void DropDispatcher::dropOnList(const QMimeData &data)
{
    const QStringList names = TrackNamePayload::decode(data);
    if (qualifyingNames(m_app.stemGroupManager(), names).isEmpty()) {
        return;
    }
    // Logic's track list may have changed since the last import (a track
    // muted or renamed there): the names are checked again on a fresh one.
    AppState &app = m_app;
    QPointer<StemGroupEditorModel> model(&m_model);
    app.importTracks(false, [&app, model, names] {
        StemGroupManager &manager = app.stemGroupManager();
        const QStringList kept = qualifyingNames(manager, names);
        if (kept.isEmpty()) {
            return;
        }
        const QString &name = kept.first();
        if (groupNamed(manager, name)) {
            if (model) {
                model->resolveNameCollision(name, kept);
            }
            return;
        }
        manager.createGroupWithTracks(name, kept);
        if (model) {
            model->deselect(kept);
        }
    });
}

void DropDispatcher::dropOnTrackList(const QMimeData &data)
{
    for (const QString &name : TrackNamePayload::decode(data)) {
        m_app.stemGroupManager().unassignTrack(name);
    }
}

void DropDispatcher::dropGroupMove(const QMimeData &data, qsizetype destination)
{
    StemGroupManager &manager = m_app.stemGroupManager();
    const QList<StemGroup> &groups = manager.stemGroups();
    QList<qsizetype> sources;
    for (const QUuid &id : TrackNamePayload::decodeGroupMove(data)) {
        const auto group = std::find_if(groups.cbegin(), groups.cend(), [&](const StemGroup &g) { return g.id == id; });
        if (group != groups.cend()) {
            sources.append(group - groups.cbegin());
        }
    }
    // A group the drag carries twice moves once.
    std::sort(sources.begin(), sources.end());
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    if (sources.isEmpty() || destination < 0 || destination > groups.size()) {
        return;
    }
    // A contiguous block dropped onto or right after itself stays where it is:
    // no move, so no empty undo step.
    const bool contiguous = sources.last() - sources.first() + 1 == sources.size();
    if (contiguous && destination >= sources.first() && destination <= sources.last() + 1) {
        return;
    }
    manager.moveGroups(sources, destination);
}

} // namespace qv
