#pragma once

#include "batch/batchprogress.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace qv {

class AppState;
class FileRevealer;
class JobListView;
class JobRowView;
class Notifier;
class OrchestratorSignalAdapter;
class SymbolLabel;
class TintedCard;
class Workspace;

// The sheet that follows one batch from start to end: elapsed time, one row
// per job, the banner of a refused permission, the summary, and one
// notification when the batch is seen to end. It starts its batch itself and
// shows that batch alone: the orchestrator's states of other runs, before or
// after it, pass it by, but once another batch has taken the orchestrator's
// queue after it, its failed jobs can no longer be retried.
//
// Closing it while the batch runs (Cancel, Esc, the window's close button, the
// editor going) stops the batch and cancels the job under way; once the batch
// has ended, closing touches nothing, and a retry runs on.
class BatchBounceView : public QDialog {
    Q_OBJECT

public:
    struct Services {
        Notifier &notifier;
        FileRevealer &revealer;
        Workspace &workspace; // opens the System Settings panes
    };

    BatchBounceView(AppState &app, Services services, QWidget *parent = nullptr);
    ~BatchBounceView() override;

    // Asks, once, for one job per stem group and follows that batch.
    void startBatch();

    const BatchProgress &progress() const { return m_progress; }
    const QTimer &elapsedTimer() const { return m_timer; }
    JobRowView *row(const QUuid &jobId) const;
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *openInFinderButton() const { return m_openInFinder; }
    QPushButton *bounceAgainButton() const { return m_bounceAgain; }
    // The banner's button while a refused permission is shown, else null.
    QPushButton *openSettingsButton() const;
    QString bannerTitle() const;

    void done(int result) override;

private:
    QWidget *buildProgressHeader();
    QWidget *buildSummaryHeader();
    QWidget *buildBanner();
    QWidget *buildFooter();

    void follow();
    bool isOwnBatch(const QList<BounceJob> &queue) const;
    void redraw();
    // Lays out the parts around the job list now; the list lays itself out.
    void relayoutParts();
    void addRows();
    // Gives the rows of the jobs that the last state changed their new
    // content, and every row when the offer of a retry has changed; other
    // rows are left alone.
    void updateRows();
    JobRowView *showRow(const BounceJob &job);
    // Marks the job's retry as under way or over, and shows it in its row.
    void setRetrying(const QUuid &jobId, bool retrying);
    void retry(const QUuid &jobId);
    void openInFinder();
    // Ends following; a batch still running is stopped and its job cancelled.
    void endRun();

    AppState &m_app;
    Services m_services;
    BatchProgress m_progress;
    QTimer m_timer;
    QPointer<OrchestratorSignalAdapter> m_adapter;
    bool m_ended = false;
    QList<QUuid> m_batch; // its jobs' ids, once asked for
    std::optional<QUuid> m_activeJob;

    QWidget *m_progressHeader;
    QLabel *m_progressTitle;
    QLabel *m_progressDetail;
    QPushButton *m_cancel;
    QWidget *m_summaryHeader;
    SymbolLabel *m_summary;
    QPushButton *m_close;
    QPushButton *m_openInFinder;
    QPushButton *m_bounceAgain;
    TintedCard *m_banner;
    QLabel *m_bannerTitle;
    QLabel *m_bannerMessage;
    QPushButton *m_openSettings;
    QProgressBar *m_bar;
    QScrollArea *m_list;
    JobListView *m_jobList;
    QHash<QUuid, JobRowView *> m_rowViews;
    // The offer of a retry the rows were last given.
    JobRow::Retry m_shownRetry = JobRow::Retry::notYet;
    QWidget *m_footer;
    QLabel *m_footerCounts;
    QLabel *m_escapeHint;
};

} // namespace qv
