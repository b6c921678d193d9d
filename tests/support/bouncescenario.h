#pragma once

#include "automation/accessibilitycontroller.h"
#include "automation/applescriptbridge.h"
#include "platform/inlineexecutor.h"
#include "support/simworld.h"

#include <QTemporaryDir>

#include <optional>
#include <stop_token>
#include <variant>

namespace qv::test {

// What one bounce asks of Logic, with the built-in matrix entry's settings.
struct SingleBounceRequest {
    QString baseName = QStringLiteral("Drums");
    QString extension = QStringLiteral("wav");
    // Absolute; the scenario's output folder when empty.
    QString outputFolder;
    QStringList menuPath{QStringLiteral("File"), QStringLiteral("Bounce"), QStringLiteral("Project or Section…")};
    QString dialogTitle = QStringLiteral("Bounce");
    QStringList confirmLabels{QStringLiteral("OK"), QStringLiteral("Bounce")};
    double dialogAppearTimeout = 20;
    double savePanelTimeout = 20;
};

using SingleBounceFailure = std::variant<BounceError, Cancelled, AppleScriptError>;

// How far a bounce got.
struct SingleBounceRun {
    // The step that failed, if one did.
    std::optional<SingleBounceFailure> failure;
    std::optional<SavePanelResult> panel;
    // The file Logic finished writing for this bounce.
    std::optional<QString> file;
};

// A simulated macOS with Logic Pro and the demo project on virtual time, the
// accessibility controller and the script bridge wired to it the way the
// application wires them; and one bounce run through them the way the job
// pipeline runs it: menu click, bounce dialog, save panel, file on disk.
class BounceScenario {
public:
    explicit BounceScenario(SimProject project = SimProject::demo());

    BounceScenario(const BounceScenario &) = delete;
    BounceScenario &operator=(const BounceScenario &) = delete;

    // An empty folder in the home folder, where stems are meant to go.
    QString outputFolder() const { return folder(QStringLiteral("Stems")); }
    // A folder of the name beside the output folder, created on first use.
    QString folder(const QString &name) const;
    // Solos the tracks with these names, in Logic's own track state.
    void solo(const QStringList &trackNames);
    // The tones of the tracks with these names, in track order.
    std::vector<double> tonesOf(const QStringList &trackNames) const;
    // The tones of the project's tracks that the file holds.
    std::vector<double> tonesIn(const QString &path) const;
    // The same for any simulated Logic.
    static std::vector<double> tonesOf(const SimLogicPro &logic, const QStringList &trackNames);
    static std::vector<double> tonesIn(const SimLogicPro &logic, const QString &path);

    SingleBounceRun bounce(const SingleBounceRequest &request = {}, std::stop_token stop = {});
    // Lets virtual time pass until Logic has finished one more file than it
    // had at `rendersBefore`, at most the limit; that file's path.
    std::optional<QString> waitForRender(std::size_t rendersBefore, Clock::Duration limit = std::chrono::minutes(1));

    SimWorld world;
    InlineExecutor scriptQueue;
    AppleScriptBridge bridge;
    AccessibilityController controller;

private:
    // Removed with the scenario, so that no test sees another's files.
    QTemporaryDir m_root;
};

} // namespace qv::test
