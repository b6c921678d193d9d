#include "batch/batchbounceview.h"

#include "app/appstate.h"
#include "app/orchestratorsignaladapter.h"
#include "batch/joblistview.h"
#include "batch/jobrowview.h"
#include "batch/permissionbanner.h"
#include "pipeline/bounceorchestrator.h"
#include "platform/filerevealer.h"
#include "platform/notifier.h"
#include "platform/workspace.h"
#include "ui/closebutton.h"
#include "ui/divider.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/pushbutton.h"
#include "ui/sheetlayout.h"
#include "ui/spacing.h"
#include "ui/symbolicons.h"
#include "ui/symbollabel.h"
#include "ui/tintedcard.h"
#include "ui/titleoverdetail.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

constexpr int kBarSteps = 1000;

} // namespace

BatchBounceView::BatchBounceView(AppState &app, Services services, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
    , m_services(services)
    , m_adapter(new OrchestratorSignalAdapter(app.bounceOrchestrator(), this))
{
    QVBoxLayout *layout = SheetLayout::setUp(*this, QStringLiteral("Bouncing Stems"));
    setMinimumSize(600, 400);

    layout->addWidget(buildProgressHeader());
    layout->addWidget(buildSummaryHeader());
    layout->addWidget(buildBanner());
    layout->addWidget(new Divider(this));

    m_bar = new QProgressBar(this);
    m_bar->setRange(0, kBarSteps);
    m_bar->setTextVisible(false);
    auto *barBox = new QVBoxLayout;
    barBox->setContentsMargins(Spacing::across(Spacing::xl, Spacing::m));
    barBox->addWidget(m_bar);
    layout->addLayout(barBox);

    m_list = new QScrollArea(this);
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    // Rows fit the sheet's width; a long name is cut short, never scrolled to.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_jobList = new JobListView(m_list);
    m_jobList->setContentsMargins(Spacing::across(Spacing::xl, Spacing::none));
    m_list->setWidget(m_jobList);
    layout->addWidget(m_list, 1);
    layout->addWidget(new Divider(this));
    layout->addWidget(buildFooter());

    connect(m_adapter, &OrchestratorSignalAdapter::stateChanged, this, &BatchBounceView::follow);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_progress.tick();
        redraw();
    });
    m_timer.start();
    redraw();
}

BatchBounceView::~BatchBounceView()
{
    endRun();
}

void BatchBounceView::startBatch()
{
    m_app.startBounce({}, [this](const QList<BounceJob> &jobs) {
        for (const BounceJob &job : jobs) {
            m_batch.append(job.id);
        }
        m_progress.start(jobs);
        addRows();
        redraw();
    });
}

JobRowView *BatchBounceView::row(const QUuid &jobId) const
{
    return m_rowViews.value(jobId);
}

QPushButton *BatchBounceView::openSettingsButton() const
{
    return m_banner->isHidden() ? nullptr : m_openSettings;
}

QString BatchBounceView::bannerTitle() const
{
    return m_banner->isHidden() ? QString() : m_bannerTitle->text();
}

void BatchBounceView::done(int result)
{
    endRun();
    QDialog::done(result);
}

QWidget *BatchBounceView::buildProgressHeader()
{
    m_progressHeader = new QWidget(this);
    auto *layout = new QHBoxLayout(m_progressHeader);
    layout->setContentsMargins(Spacing::across(Spacing::xl, Spacing::l));
    m_progressTitle = plainLabel(QString(), TextStyle::header, ColorRole::primary, m_progressHeader);
    m_progressDetail = plainLabel(QString(), TextStyle::caption, ColorRole::secondary, m_progressHeader);
    layout->addLayout(titleOverDetail(m_progressTitle, m_progressDetail));
    layout->addStretch();
    m_cancel = new PushButton(QStringLiteral("Cancel"), m_progressHeader);
    setTextRole(*m_cancel, ColorRole::destructive);
    layout->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    return m_progressHeader;
}

QWidget *BatchBounceView::buildSummaryHeader()
{
    m_summaryHeader = new QWidget(this);
    auto *layout = new QHBoxLayout(m_summaryHeader);
    layout->setContentsMargins(Spacing::across(Spacing::xl, Spacing::l));
    layout->setSpacing(Spacing::m);
    m_close = new CloseButton(CloseButton::Size::sheet, m_summaryHeader);
    m_summary = new SymbolLabel(TextStyle::header, m_summaryHeader);
    m_openInFinder = new PushButton(QStringLiteral("Open in Finder"), m_summaryHeader);
    m_bounceAgain = new PushButton(QStringLiteral("Bounce Again"), m_summaryHeader);
    layout->addWidget(m_close);
    // At its own height: stretched to the buttons' height, its symbol would sit above its text.
    layout->addWidget(m_summary, 1, Qt::AlignVCenter);
    layout->addWidget(m_openInFinder);
    layout->addWidget(m_bounceAgain);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_bounceAgain, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_openInFinder, &QPushButton::clicked, this, &BatchBounceView::openInFinder);
    return m_summaryHeader;
}

QWidget *BatchBounceView::buildBanner()
{
    m_banner = new TintedCard(ColorRole::error, this);
    // It spans the sheet from edge to edge.
    m_banner->setCornerRadius(0);
    auto *layout = new QHBoxLayout(m_banner);
    layout->setContentsMargins(Spacing::across(Spacing::xl, Spacing::heading));
    layout->setSpacing(Spacing::l);
    layout->addWidget(SymbolIcons::label(QStringLiteral("lock-shield-fill"), 16, ColorRole::error, m_banner));
    m_bannerTitle = plainLabel(QString(), TextStyle::callout, QFont::Bold, ColorRole::primary, m_banner);
    m_bannerMessage = plainLabel(QString(), TextStyle::caption, ColorRole::secondary, m_banner);
    m_bannerMessage->setWordWrap(true);
    layout->addLayout(titleOverDetail(m_bannerTitle, m_bannerMessage), 1);
    m_openSettings = new PushButton(QStringLiteral("Open Settings"), m_banner);
    layout->addWidget(m_openSettings);
    connect(m_openSettings, &QPushButton::clicked, this, [this] {
        if (const auto banner = PermissionBanner::forError(m_progress.queueError())) {
            m_services.workspace.openUrl(banner->pane);
        }
    });
    return m_banner;
}

QWidget *BatchBounceView::buildFooter()
{
    m_footer = new QWidget(this);
    auto *layout = new QHBoxLayout(m_footer);
    layout->setContentsMargins(Spacing::across(Spacing::xl, Spacing::m));
    m_footerCounts = plainLabel(QString(), TextStyle::caption, ColorRole::secondary, m_footer);
    m_escapeHint = plainLabel(QString(), TextStyle::hint, ColorRole::tertiary, m_footer);
    layout->addWidget(m_footerCounts);
    layout->addStretch();
    layout->addWidget(m_escapeHint);
    return m_footer;
}

void BatchBounceView::follow()
{
    if (m_ended) {
        return;
    }
    const OrchestratorSnapshot snapshot = m_app.bounceOrchestrator().snapshot();
    if (!isOwnBatch(snapshot.queue)) {
        if (m_progress.otherBatchSeen()) {
            updateRows();
        }
        return;
    }
    if (m_progress.apply(snapshot)) {
        m_timer.stop();
        m_services.notifier.notify(QStringLiteral("Quaverlay"), m_progress.notificationBody());
    }
    redraw();
    updateRows();
}

bool BatchBounceView::isOwnBatch(const QList<BounceJob> &queue) const
{
    return !m_batch.isEmpty() && std::equal(queue.begin(), queue.end(), m_batch.begin(), m_batch.end(),
                                            [](const BounceJob &job, const QUuid &id) { return job.id == id; });
}

void BatchBounceView::redraw()
{
    const bool complete = m_progress.isComplete();
    m_progressHeader->setVisible(!complete);
    m_summaryHeader->setVisible(complete);
    m_progressTitle->setText(m_progress.progressTitle());
    m_progressDetail->setText(m_progress.progressDetail());
    // Only once it shows: the summary goes through every job.
    if (complete) {
        if (m_progress.failed() > 0) {
            m_summary->showLine(QStringLiteral("warning-fill"), m_progress.summaryTitle(), ColorRole::warning);
        } else {
            m_summary->showLine(QStringLiteral("checkmark-circle-fill"), m_progress.summaryTitle(), ColorRole::success);
        }
    }

    const std::optional<PermissionBanner> banner = PermissionBanner::forError(m_progress.queueError());
    m_banner->setVisible(banner.has_value());
    if (banner) {
        m_bannerTitle->setText(banner->title);
        m_bannerMessage->setText(banner->message);
    }
    m_bar->setValue(int(m_progress.fraction() * kBarSteps));
    m_footerCounts->setText(m_progress.footerCounts());
    m_escapeHint->setText(m_progress.escapeHint());
    relayoutParts();
}

void BatchBounceView::relayoutParts()
{
    // Not the whole sheet: that would lay out every row again, at each tick too.
    for (QWidget *part : {m_progressHeader, m_summaryHeader, static_cast<QWidget *>(m_banner), m_footer}) {
        SheetLayout::relayoutNow(*part);
    }
    layout()->activate();
}

void BatchBounceView::addRows()
{
    for (const BounceJob &job : m_progress.jobs()) {
        const QUuid id = job.id;
        auto *view = new JobRowView(
            JobRow::of(job, m_progress.retryOffer(), m_progress.isRetrying(id)),
            [this, id] { m_app.bounceOrchestrator().skip(id); }, [this, id] { retry(id); }, m_jobList);
        m_jobList->addRow(view);
        m_rowViews.insert(id, view);
    }
    m_shownRetry = m_progress.retryOffer();
}

void BatchBounceView::updateRows()
{
    const QList<BounceJob> &jobs = m_progress.jobs();
    QList<QWidget *> changed;
    if (m_progress.retryOffer() != m_shownRetry) {
        m_shownRetry = m_progress.retryOffer();
        for (const BounceJob &job : jobs) {
            changed.append(showRow(job));
        }
    } else {
        for (const qsizetype index : m_progress.changedJobs()) {
            changed.append(showRow(jobs.at(index)));
        }
    }
    m_jobList->refit(changed);
    const std::optional<QUuid> active = m_progress.activeJobId();
    if (active && active != m_activeJob) {
        m_list->ensureWidgetVisible(row(*active), 0, m_list->viewport()->height() / 2);
    }
    m_activeJob = active;
}

JobRowView *BatchBounceView::showRow(const BounceJob &job)
{
    JobRowView *view = m_rowViews.value(job.id);
    view->setRow(JobRow::of(job, m_progress.retryOffer(), m_progress.isRetrying(job.id)));
    return view;
}

void BatchBounceView::setRetrying(const QUuid &jobId, bool retrying)
{
    m_progress.setRetrying(jobId, retrying);
    for (const BounceJob &job : m_progress.jobs()) {
        if (job.id == jobId) {
            m_jobList->refit({showRow(job)});
        }
    }
}

void BatchBounceView::retry(const QUuid &jobId)
{
    setRetrying(jobId, true);
    m_app.retry(jobId, [view = QPointer<BatchBounceView>(this), jobId] {
        if (view) {
            // Also when another batch had taken the job away and the retry found nothing.
            view->setRetrying(jobId, false);
            view->follow();
        }
    });
}

void BatchBounceView::openInFinder()
{
    if (const std::optional<QUrl> folder = m_progress.outputFolder()) {
        m_services.revealer.revealFolder(*folder);
    }
}

void BatchBounceView::endRun()
{
    if (m_ended) {
        return;
    }
    m_ended = true;
    m_timer.stop();
    if (m_adapter) {
        m_adapter->disconnect(this);
        m_adapter->deleteLater();
    }
    if (!m_batch.isEmpty() && !m_progress.isComplete()) {
        m_app.bounceOrchestrator().abandon();
    }
}

} // namespace qv
