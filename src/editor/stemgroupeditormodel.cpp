#include "editor/stemgroupeditormodel.h"

#include "app/appstate.h"
#include "automation/trackimporter.h"
#include "editor/coachmarkguide.h"
#include "editor/editorservices.h"
#include "model/namematch.h"
#include "model/stemgroupmanager.h"
#include "platform/alertpresenter.h"
#include "platform/threadaffinity.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace qv {

namespace {

QString plural(qsizetype count, const QString &noun)
{
    return QString::number(count) + u' ' + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

const QString StemGroupEditorModel::kNewGroupName = QStringLiteral("Stem Group");

StemGroupEditorModel::StemGroupEditorModel(AppState &app, const EditorServices &services, QObject *parent)
    : QObject(parent)
    , m_app(app)
    , m_alerts(services.alerts)
{
    connect(&manager(), &StemGroupManager::changed, this, &StemGroupEditorModel::changed);
    connect(&app.importer(), &TrackImporter::stateChanged, this, &StemGroupEditorModel::changed);
    if (!CoachMarkGuide::hasBeenSeen(services.defaults)) {
        m_coachMarks = new CoachMarkGuide(services.defaults, this);
        connect(m_coachMarks, &CoachMarkGuide::finished, this, [this] {
            m_coachMarks->deleteLater();
            m_coachMarks = nullptr;
            Q_EMIT coachMarksChanged();
        });
    }
}

StemGroupEditorModel::~StemGroupEditorModel() = default;

StemGroupManager &StemGroupEditorModel::manager() const
{
    return m_app.stemGroupManager();
}

QList<ImportedTrack> StemGroupEditorModel::unassignedTracks(bool muted) const
{
    QList<ImportedTrack> tracks = manager().unassignedTracks();
    tracks.removeIf([muted](const ImportedTrack &track) { return track.isMuted != muted; });
    return tracks;
}

QStringList StemGroupEditorModel::visibleOrder() const
{
    QStringList names;
    for (bool muted : {false, true}) {
        for (const ImportedTrack &track : unassignedTracks(muted)) {
            names.append(track.name);
        }
    }
    return names;
}

bool StemGroupEditorModel::hasImportedTracks() const
{
    return !manager().importedTracks().isEmpty();
}

QString StemGroupEditorModel::unassignedHeader() const
{
    return QStringLiteral("Unassigned Tracks (%1)").arg(unassignedTracks(false).size());
}

QString StemGroupEditorModel::mutedHeader() const
{
    return QStringLiteral("Muted Tracks (%1)").arg(unassignedTracks(true).size());
}

void StemGroupEditorModel::clickTrack(const QString &name, Qt::KeyboardModifiers modifiers)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_selection.click(name, modifiers, visibleOrder());
    Q_EMIT selectionChanged();
}

void StemGroupEditorModel::clearSelection()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_selection.clear();
    Q_EMIT selectionChanged();
}

QStringList StemGroupEditorModel::dragNames(const QString &name)
{
    const bool wasSelected = m_selection.contains(name);
    QStringList names = m_selection.dragNames(name);
    if (!wasSelected) {
        Q_EMIT selectionChanged();
    }
    return names;
}

void StemGroupEditorModel::deselect(const QStringList &names)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    if (m_selection.isEmpty()) {
        return;
    }
    m_selection.remove(names);
    Q_EMIT selectionChanged();
}

bool StemGroupEditorModel::canRefresh() const
{
    return !m_importPending && m_app.importer().state().kind() != ImportState::Kind::importing;
}

bool StemGroupEditorModel::canMakeOneStemPerTrack() const
{
    return hasImportedTracks() && canRefresh();
}

void StemGroupEditorModel::importThen(bool withSuggestions, std::function<void()> done)
{
    m_importPending = true;
    Q_EMIT changed();
    QPointer<StemGroupEditorModel> self(this);
    m_app.importTracks(withSuggestions, [self, done = std::move(done)] {
        if (self) {
            self->m_importPending = false;
            Q_EMIT self->changed();
        }
        done();
    });
}

void StemGroupEditorModel::refresh()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    if (!canRefresh()) {
        return;
    }
    QPointer<StemGroupEditorModel> self(this);
    importThen(true, [self] {
        if (self) {
            QTimer::singleShot(kRefreshScrollDelay, self, [self] { Q_EMIT self->scrollToTopRequested(); });
        }
    });
}

void StemGroupEditorModel::makeOneStemPerTrack()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    if (!canMakeOneStemPerTrack()) {
        return;
    }
    const qsizetype groups = manager().stemGroups().size();
    if (groups > 0) {
        const Alert question{
            Alert::Style::warning,
            QStringLiteral("Replace %1 with one group per track?").arg(plural(groups, QStringLiteral("group"))),
            QStringLiteral("This will replace your current stem groups and create one group for each imported track."),
            {{QStringLiteral("Replace Groups"), Alert::Button::Role::destructive},
             {QStringLiteral("Cancel"), Alert::Button::Role::cancel}}};
        if (m_alerts.present(question) != 0) {
            return;
        }
    }
    regroupOnePerTrack();
}

void StemGroupEditorModel::regroupOnePerTrack()
{
    AppState &app = m_app;
    QPointer<StemGroupEditorModel> self(this);
    importThen(false, [&app, self] {
        QStringList duplicates = app.stemGroupManager().autoGroup();
        if (self) {
            self->setDuplicateNames(std::move(duplicates));
            Q_EMIT self->scrollToTopRequested();
        }
    });
}

void StemGroupEditorModel::requestHelp()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    Q_EMIT helpRequested();
}

bool StemGroupEditorModel::canUndo() const
{
    return !manager().undoStack().isEmpty();
}

bool StemGroupEditorModel::canRedo() const
{
    return !manager().redoStack().isEmpty();
}

bool StemGroupEditorModel::canRemoveGroup() const
{
    return !manager().stemGroups().isEmpty();
}

QString StemGroupEditorModel::undoToolTip() const
{
    const std::optional<QString> description = manager().undoDescription();
    return description ? QStringLiteral("Undo: ") + *description : QStringLiteral("Undo");
}

QString StemGroupEditorModel::redoToolTip() const
{
    const std::optional<QString> description = manager().redoDescription();
    return description ? QStringLiteral("Redo: ") + *description : QStringLiteral("Redo");
}

void StemGroupEditorModel::undo()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    manager().undo();
}

void StemGroupEditorModel::redo()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    manager().redo();
}

void StemGroupEditorModel::addGroup()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    manager().createGroup(kNewGroupName);
}

void StemGroupEditorModel::removeLastGroup()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    if (canRemoveGroup()) {
        manager().deleteGroup(manager().stemGroups().last().id);
    }
}

QString StemGroupEditorModel::duplicateNoticeText() const
{
    return plural(m_duplicateNames.size(), QStringLiteral("track name"))
           + QStringLiteral(" shared by multiple tracks \u2014 grouped together.");
}

void StemGroupEditorModel::dismissDuplicates()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    setDuplicateNames({});
}

void StemGroupEditorModel::setDuplicateNames(QStringList names)
{
    m_duplicateNames = std::move(names);
    Q_EMIT duplicateNamesChanged();
}

void StemGroupEditorModel::resolveNameCollision(const QString &name, const QStringList &trackNames)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const Alert question{
        Alert::Style::informational,
        QStringLiteral("A group named \u201c%1\u201d already exists.").arg(name),
        QStringLiteral("Do you want to add the track to the existing group instead of creating a new one?"),
        {{QStringLiteral("Add to Existing Group"), Alert::Button::Role::normal},
         {QStringLiteral("Cancel"), Alert::Button::Role::cancel}}};
    if (m_alerts.present(question) == 0) {
        addToExistingGroup(name, trackNames);
    }
}

void StemGroupEditorModel::addToExistingGroup(const QString &name, const QStringList &trackNames)
{
    // The group is looked up when the user answers: it may have been renamed
    // or deleted while the question was open.
    const QList<StemGroup> &groups = manager().stemGroups();
    const auto group =
        std::find_if(groups.cbegin(), groups.cend(), [&](const StemGroup &candidate) { return sameName(candidate.name, name); });
    if (group == groups.cend()) {
        return;
    }
    AppState &app = m_app;
    QPointer<StemGroupEditorModel> self(this);
    app.importTracks(false, [&app, self, id = group->id, trackNames] {
        app.stemGroupManager().assignTracks(trackNames, id);
        if (self) {
            self->deselect(trackNames);
        }
    });
}

} // namespace qv
