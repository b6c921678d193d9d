#pragma once

#include "editor/trackselection.h"
#include "model/importedtrack.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>

namespace qv {

class AlertPresenter;
class AppState;
class CoachMarkGuide;
class KeyValueStore;
class StemGroupManager;
struct EditorServices;

// The editor's state and actions apart from any widget: the track selection,
// the lists of unassigned tracks, the toolbar and header-row actions with
// their enabled states and tooltips, the duplicate-name notice, the two
// questions and the coach marks. Lives on the GUI thread as long as its editor.
//
// Imports it starts run to their end even when the editor has gone: their
// changes to the stem groups happen in any case, its own state is then left alone.
class StemGroupEditorModel : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kRefreshScrollDelay{300};
    static const QString kNewGroupName;

    StemGroupEditorModel(AppState &app, const EditorServices &services, QObject *parent = nullptr);
    ~StemGroupEditorModel() override;

    StemGroupManager &manager() const;

    // Track lists: the unassigned tracks, unmuted and muted, in Logic's order.
    QList<ImportedTrack> unassignedTracks(bool muted) const;
    // Row names as shown, unmuted first: the order a Shift range runs in.
    QStringList visibleOrder() const;
    bool hasImportedTracks() const;
    QString unassignedHeader() const;
    QString mutedHeader() const;

    // Selection.
    const TrackSelection &selection() const { return m_selection; }
    void clickTrack(const QString &name, Qt::KeyboardModifiers modifiers);
    void clearSelection();
    QStringList dragNames(const QString &name);
    void deselect(const QStringList &names);

    // Toolbar.
    bool canRefresh() const;
    bool canMakeOneStemPerTrack() const;
    void refresh();
    void makeOneStemPerTrack();
    void requestHelp();

    // Header row.
    bool canUndo() const;
    bool canRedo() const;
    bool canRemoveGroup() const;
    QString undoToolTip() const;
    QString redoToolTip() const;
    void undo();
    void redo();
    void addGroup();
    void removeLastGroup();

    // Duplicate-name notice.
    const QStringList &duplicateNames() const { return m_duplicateNames; }
    QString duplicateNoticeText() const;
    void dismissDuplicates();

    // A drop on the list asked for a group whose name is taken: asks whether
    // to add the tracks to the group of that name instead.
    void resolveNameCollision(const QString &name, const QStringList &trackNames);

    // The first-use guide; none once seen, finished or closed.
    CoachMarkGuide *coachMarks() const { return m_coachMarks; }

Q_SIGNALS:
    // The groups, the tracks, their history or the importer's state changed.
    void changed();
    void selectionChanged();
    void duplicateNamesChanged();
    void scrollToTopRequested();
    void helpRequested();
    void coachMarksChanged();

private:
    // Refresh and One Stem per Track: off from the click until their import
    // has come back, also before the importer reports it under way.
    void importThen(bool withSuggestions, std::function<void()> done);
    void regroupOnePerTrack();
    void addToExistingGroup(const QString &name, const QStringList &trackNames);
    void setDuplicateNames(QStringList names);

    AppState &m_app;
    AlertPresenter &m_alerts;
    TrackSelection m_selection;
    QStringList m_duplicateNames;
    CoachMarkGuide *m_coachMarks = nullptr;
    bool m_importPending = false;
};

} // namespace qv
