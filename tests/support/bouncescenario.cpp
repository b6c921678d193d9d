#include "support/bouncescenario.h"

#include "automation/menuclickscript.h"
#include "platform/sim/simbounce.h"
#include "support/tonespectrum.h"

#include <QDir>

namespace qv::test {

namespace {

using namespace std::chrono_literals;

// Each track's tone lies far above this in a mix and far below it when absent.
constexpr double kToneThreshold = 0.005;

// The template of the scenario's folder, in a music folder that exists.
QString rootTemplate()
{
    const QString music = QDir::home().filePath(QStringLiteral("Music"));
    QDir().mkpath(music);
    return QDir(music).filePath(QStringLiteral("Quaverlay-XXXXXX"));
}

} // namespace

BounceScenario::BounceScenario(SimProject project)
    : world(std::move(project))
    , bridge(world.mac.scriptRunner(), scriptQueue, world.mac.workspace(), world.clock)
    , controller(world.mac.accessibility(), world.mac.workspace(), world.mac.eventPoster(), world.mac.fileEvents(),
                 world.clock)
    , m_root(rootTemplate())
{
    if (!m_root.isValid()) {
        qFatal("cannot create the scenario's folder: %s", qPrintable(m_root.errorString()));
    }
}

QString BounceScenario::folder(const QString &name) const
{
    const QString path = QDir(m_root.path()).filePath(name);
    QDir().mkpath(path);
    return path;
}

void BounceScenario::solo(const QStringList &trackNames)
{
    const auto guard = world.mac.lock();
    const auto window = world.logic.tracksWindow();
    const std::vector<SimTrack> &tracks = world.logic.project().tracks;
    for (std::size_t index = 0; window && index < tracks.size(); ++index) {
        const bool soloed = trackNames.contains(tracks[index].name);
        world.node(window->rows()[index].solo).set(QStringLiteral("AXValue"), qint64(soloed ? 1 : 0));
    }
}

std::vector<double> BounceScenario::tonesOf(const QStringList &trackNames) const
{
    return tonesOf(world.logic, trackNames);
}

std::vector<double> BounceScenario::tonesIn(const QString &path) const
{
    return tonesIn(world.logic, path);
}

std::vector<double> BounceScenario::tonesOf(const SimLogicPro &logic, const QStringList &trackNames)
{
    std::vector<double> tones;
    for (const SimTrack &track : logic.project().tracks) {
        if (trackNames.contains(track.name)) {
            tones.push_back(track.toneHz);
        }
    }
    return tones;
}

std::vector<double> BounceScenario::tonesIn(const SimLogicPro &logic, const QString &path)
{
    const auto spectrum = ToneSpectrum::read(path);
    if (!spectrum) {
        return {};
    }
    std::vector<double> candidates;
    for (const SimTrack &track : logic.project().tracks) {
        candidates.push_back(track.toneHz);
    }
    return spectrum->present(candidates, kToneThreshold);
}

SingleBounceRun BounceScenario::bounce(const SingleBounceRequest &request, std::stop_token stop)
{
    SingleBounceRun run;
    const std::size_t rendersBefore = world.logic.bounce().renders().size();
    const AppleScriptResult clicked = bridge.runWithLogicFocused(MenuClickScript::forPath(request.menuPath), stop);
    if (!clicked.ok()) {
        run.failure = *clicked.error;
        return run;
    }
    const DialogWaitResult dialog =
        controller.waitForBounceDialog(request.dialogTitle, request.dialogAppearTimeout, stop);
    if (const auto *error = std::get_if<BounceError>(&dialog)) {
        run.failure = *error;
        return run;
    }
    if (std::holds_alternative<Cancelled>(dialog)) {
        run.failure = Cancelled{};
        return run;
    }
    if (const auto error =
            controller.pressDialogButton(request.confirmLabels, request.dialogTitle, std::get<AXElement>(dialog))) {
        run.failure = *error;
        return run;
    }
    const QString output = request.outputFolder.isEmpty() ? outputFolder() : request.outputFolder;
    const SavePanelOutcome panel =
        controller.handleSavePanel(request.baseName, request.baseName + QLatin1Char('.') + request.extension,
                                   QUrl::fromLocalFile(output), request.savePanelTimeout, bridge);
    if (const auto *error = std::get_if<BounceError>(&panel)) {
        run.failure = *error;
        return run;
    }
    run.panel = std::get<SavePanelResult>(panel);
    run.file = waitForRender(rendersBefore);
    return run;
}

std::optional<QString> BounceScenario::waitForRender(std::size_t rendersBefore, Clock::Duration limit)
{
    const Clock::TimePoint deadline = world.clock.now() + limit;
    for (;;) {
        const std::vector<SimRender> renders = world.logic.bounce().renders();
        if (renders.size() > rendersBefore && renders[rendersBefore].finished) {
            return renders[rendersBefore].path;
        }
        if (world.clock.now() >= deadline) {
            return std::nullopt;
        }
        world.clock.sleepFor(100ms);
    }
}

} // namespace qv::test
