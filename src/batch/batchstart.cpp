#include "batch/batchstart.h"

#include "app/appstate.h"
#include "app/orchestratorsignaladapter.h"
#include "automation/automationpermission.h"
#include "automation/trackimporter.h"
#include "batch/batchbounceview.h"
#include "batch/bounceconfirmsheet.h"
#include "batch/filenametemplate.h"
#include "batch/preflightalert.h"
#include "batch/systemsettingspane.h"
#include "model/stemgroupmanager.h"
#include "pipeline/preflightchecker.h"
#include "platform/alertpresenter.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/folderchooser.h"
#include "platform/threadaffinity.h"
#include "platform/workspace.h"
#include "ui/prominentbutton.h"

#include <QPushButton>

namespace qv {

namespace {

const QString kBounceAllStems = QStringLiteral("Bounce All Stems");

Alert batchUnderWayAlert()
{
    return {Alert::Style::informational, QStringLiteral("Another Bounce Is Under Way"),
            QStringLiteral("Stems are being checked or bounced for another window. Nothing has been started or "
                           "changed: confirm again once that batch has ended."),
            {{QStringLiteral("OK"), Alert::Button::Role::normal}}};
}

} // namespace

BatchStart::BatchStart(AppState &app, BatchScreenServices services, QWidget &window)
    : QObject(&window)
    , m_app(app)
    , m_services(services)
    , m_window(window)
{
    connect(&app.stemGroupManager(), &StemGroupManager::changed, this, &BatchStart::updateButton);
    connect(&app, &AppState::batchUnderWayChanged, this, &BatchStart::updateButton);
}

BatchStart::ButtonState BatchStart::buttonState(bool hasStemGroups, bool preFlightRunning, bool bouncing)
{
    return {hasStemGroups && !preFlightRunning && !bouncing,
            hasStemGroups ? kBounceAllStems
                          : QStringLiteral("No stem groups configured — add at least one group before bouncing")};
}

QPushButton *BatchStart::button()
{
    if (!m_button) {
        m_button = new ProminentButton(kBounceAllStems, ProminentButton::Size::regular, &m_window);
        connect(m_button, &QPushButton::clicked, this, &BatchStart::chooseOutputFolder);
        updateButton();
    }
    return m_button;
}

void BatchStart::chooseOutputFolder()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const std::optional<QUrl> folder = m_services.folderChooser.chooseFolder(
        {m_app.currentSession().outputFolder, QStringLiteral("Select Output Folder")});
    if (!folder || !m_app.setOutputFolder(*folder)) {
        return;
    }
    m_chosenFolder = m_app.currentSession().outputFolder;
    showNamingSheet();
}

void BatchStart::showNamingSheet()
{
    const QString detected = m_app.importer().detectedProjectName();
    NamingPreview preview(m_app.currentSession(), detected.isEmpty() ? m_app.currentSession().name : detected,
                          m_app.stemGroupManager().stemGroups(), m_app.clock().wallNow());
    auto *sheet = new BounceConfirmSheet(
        m_services.defaults, std::move(preview),
        [this](const QList<NamingElement> &elements) { return confirmNaming(elements); }, &m_window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Any window's batch may write into the sheet's folder, which moves the version on.
    auto *batches = new OrchestratorSignalAdapter(m_app.bounceOrchestrator(), sheet);
    connect(batches, &OrchestratorSignalAdapter::stateChanged, sheet, &BounceConfirmSheet::refreshPreview);
    m_namingSheet = sheet;
    sheet->open();
}

bool BatchStart::confirmNaming(const QList<NamingElement> &elements)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    // Another window's batch reads the session's naming and folder job by job.
    if (m_app.isBatchUnderWay()) {
        m_services.alerts.present(batchUnderWayAlert());
        return false;
    }
    // Another window may have chosen its own folder since this sheet opened.
    if (m_app.currentSession().outputFolder != m_chosenFolder && !m_app.setOutputFolder(m_chosenFolder)) {
        return false;
    }
    if (m_namingSheet) {
        m_namingSheet->accept();
    }
    Session session = m_app.currentSession();
    session.fileNameTemplate = fileNameTemplate(elements);
    m_app.setCurrentSession(std::move(session));
    m_app.checkBeforeBounce([start = QPointer<BatchStart>(this)](const PreFlightResult &result) {
        if (!start) {
            return;
        }
        if (const PreFlightError *error = result.error()) {
            start->showFailure(*error);
        } else {
            start->openProgressSheet();
        }
    });
    return true;
}

void BatchStart::showFailure(const PreFlightError &error)
{
    QV_ASSERT_OBJECT_THREAD(*this);
    const PreFlightAlert alert(error);
    switch (alert.actionFor(m_services.alerts.present(alert.alert()))) {
    case PreFlightAlert::Action::requestAutomationPermission:
        m_services.automation.post([&runner = m_services.scriptRunner] { requestAutomationPermission(runner); });
        break;
    case PreFlightAlert::Action::openAutomationSettings:
        m_services.workspace.openUrl(SystemSettingsPane::automation());
        break;
    case PreFlightAlert::Action::openAccessibilitySettings:
        m_services.workspace.openUrl(SystemSettingsPane::accessibility());
        break;
    case PreFlightAlert::Action::none:
        break;
    }
}

void BatchStart::openProgressSheet()
{
    QV_ASSERT_OBJECT_THREAD(*this);
    m_progressSheet = new BatchBounceView(
        m_app, {m_services.notifier, m_services.revealer, m_services.workspace}, &m_window);
    m_progressSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_progressSheet->open();
    m_progressSheet->startBatch();
}

void BatchStart::updateButton()
{
    if (!m_button) {
        return;
    }
    const ButtonState state = buttonState(!m_app.stemGroupManager().stemGroups().isEmpty(),
                                          m_app.preFlightChecker().isRunning(), m_app.isBatchUnderWay());
    m_button->setEnabled(state.enabled);
    m_button->setToolTip(state.toolTip);
}

} // namespace qv
