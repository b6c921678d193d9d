#pragma once

#include "editor/editorservices.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QToolBar;
class QToolButton;

namespace qv {

class AppState;
class DropDispatcher;
class DuplicateNoticeView;
class HeaderRowView;
class StemGroupEditorModel;
class StemGroupListView;
class TrackPaneView;

// The main screen: the toolbar over a split of the unassigned tracks (left)
// and the stem groups (right), with the first-use guide laid over all of it.
// The shell's editor factory makes it:
//     new StemGroupEditorView(appState, EditorServices{alerts, defaults}, parent)
//
// Other screens plug in here: addToolbarWidget() places a widget at the
// trailing end of the toolbar (the batch's "Bounce All Stems" button), and
// helpRequested() asks whoever shows the help sheet to show it.
class StemGroupEditorView : public QWidget {
    Q_OBJECT

public:
    StemGroupEditorView(AppState &app, EditorServices services, QWidget *parent = nullptr);
    ~StemGroupEditorView() override;

    // Appends the widget after "One Stem per Track"; the toolbar takes it over.
    void addToolbarWidget(QWidget *widget);

    StemGroupEditorModel &model() const { return *m_model; }
    TrackPaneView &trackPane() const { return *m_trackPane; }
    StemGroupListView &groupList() const { return *m_groupList; }
    HeaderRowView &headerRow() const { return *m_headerRow; }
    DuplicateNoticeView &duplicateNotice() const { return *m_duplicateNotice; }
    QToolButton *helpButton() const { return m_help; }
    QToolButton *refreshButton() const { return m_refresh; }
    QToolButton *oneStemPerTrackButton() const { return m_oneStemPerTrack; }
    // The first-use guide while it is shown.
    QWidget *coachMarkOverlay() const;

Q_SIGNALS:
    void helpRequested();

private:
    QToolBar *buildToolbar();
    void showToolbarState();
    void showCoachMarks();

    StemGroupEditorModel *m_model;
    std::unique_ptr<DropDispatcher> m_drops;
    QToolBar *m_toolbar;
    QToolButton *m_help;
    QToolButton *m_refresh;
    QToolButton *m_oneStemPerTrack;
    TrackPaneView *m_trackPane;
    HeaderRowView *m_headerRow;
    DuplicateNoticeView *m_duplicateNotice;
    StemGroupListView *m_groupList;
    QPointer<QWidget> m_coachMarks;
};

} // namespace qv
