#include "platform/sim/simbounce.h"

#include "platform/sim/simbouncedialog.h"
#include "platform/sim/simlogicpro.h"
#include "platform/sim/simmacos.h"
#include "platform/sim/simmenubar.h"
#include "platform/sim/simsavepanel.h"
#include "platform/axnames.h"

#include <QDir>

namespace qv {

namespace {

constexpr quint16 kKeyG = 5;
constexpr quint16 kKeyReturn = 36;
constexpr quint64 kCommandShift = KeyEvent::Command | KeyEvent::Shift;
// Every track's tone at this share of full scale, so that no mix clips.
constexpr double kMixHeadroom = 0.9;

} // namespace

SimBounce::SimBounce(SimLogicPro &logic)
    : m_logic(logic)
    , m_mac(logic.mac())
    , m_renderer(logic.mac())
{
}

std::shared_ptr<SimBounce> SimBounce::create(SimLogicPro &logic)
{
    std::shared_ptr<SimBounce> bounce(new SimBounce(logic));
    logic.mac().addEventHandler([weak = std::weak_ptr(bounce)](const SimInputEvent &received) {
        if (const auto self = weak.lock()) {
            self->keyPressed(received);
        }
    });
    return bounce;
}

void SimBounce::install()
{
    const auto guard = m_mac.lock();
    const SimApplication *application = m_mac.application(m_logic.pid().value_or(0));
    SimNode *item = application ? SimMenuBar::item(m_mac.tree(), application->node, m_logic.knobs().bounce.menuPath) : nullptr;
    if (item) {
        item->addAction(ax::press, [weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->menuItemPressed();
            }
            return AXError::Success;
        });
    }
}

void SimBounce::reset()
{
    const auto guard = m_mac.lock();
    m_dialog = 0;
    m_panel.reset();
}

quint64 SimBounce::dialog() const
{
    const auto guard = m_mac.lock();
    return m_mac.tree().find(m_dialog) ? m_dialog : 0;
}

quint64 SimBounce::savePanel() const
{
    const auto guard = m_mac.lock();
    // A sheet goes with its window when the project closes.
    return m_panel && m_mac.tree().find(m_panel->node()) ? m_panel->node() : 0;
}

quint64 SimBounce::goToFolderSheet() const
{
    const auto guard = m_mac.lock();
    return savePanel() != 0 ? m_panel->goToFolderSheet() : 0;
}

quint64 SimBounce::replaceAlert() const
{
    const auto guard = m_mac.lock();
    return savePanel() != 0 ? m_panel->replaceAlert() : 0;
}

QString SimBounce::panelFolder() const
{
    const auto guard = m_mac.lock();
    return savePanel() != 0 ? m_panel->folder() : QString();
}

QString SimBounce::defaultFolder() const
{
    return QDir(m_logic.project().folder).filePath(QStringLiteral("Bounces"));
}

std::vector<SimRender> SimBounce::renders() const
{
    return m_renderer.renders();
}

void SimBounce::menuItemPressed()
{
    const SimBounceKnobs knobs = m_logic.knobs().bounce;
    if (!knobs.dialogAppears || dialog() != 0) {
        return;
    }
    m_mac.after(knobs.dialogDelay, [weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->openDialog();
        }
    });
}

void SimBounce::openDialog()
{
    const auto pid = m_logic.pid();
    if (!pid || dialog() != 0) {
        return;
    }
    m_refusedPresses = 0;
    const std::weak_ptr<SimBounce> weak = weak_from_this();
    const SimBounceKnobs knobs = m_logic.knobs().bounce;
    m_dialog = SimBounceDialog::build(m_mac, *pid, knobs.dialogTitle, knobs.dialogConfirmLabel,
                                      {[weak] {
                                           const auto self = weak.lock();
                                           return self ? self->confirmDialog() : AXError::InvalidUIElement;
                                       },
                                       [weak] {
                                           if (const auto self = weak.lock()) {
                                               self->closeDialog();
                                           }
                                       }});
}

void SimBounce::replaceDialog()
{
    const auto guard = m_mac.lock();
    if (dialog() != 0) {
        closeDialog();
        openDialog();
    }
}

AXError SimBounce::confirmDialog()
{
    const SimBounceKnobs knobs = m_logic.knobs().bounce;
    if (m_refusedPresses < knobs.refusedDialogPresses) {
        ++m_refusedPresses;
        return AXError::CannotComplete;
    }
    if (!knobs.dialogLingers) {
        closeDialog();
    }
    m_mac.after(knobs.panelDelay, [weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->openSavePanel();
        }
    });
    return AXError::Success;
}

void SimBounce::closeDialog()
{
    if (dialog() != 0) {
        m_mac.closeWindow(m_dialog);
    }
    m_dialog = 0;
}

void SimBounce::openSavePanel()
{
    const auto guard = m_mac.lock();
    if (savePanel() != 0 || !m_logic.pid()) {
        return;
    }
    const QString folder = defaultFolder();
    QDir().mkpath(folder);
    const std::weak_ptr<SimBounce> weak = weak_from_this();
    m_panel = SimSavePanel::open(m_logic, folder,
                                 {[weak](const QString &path) {
                                      if (const auto self = weak.lock()) {
                                          self->render(path);
                                      }
                                  },
                                  [weak] {
                                      if (const auto self = weak.lock()) {
                                          self->m_panel.reset();
                                      }
                                  }});
}

void SimBounce::keyPressed(const SimInputEvent &received)
{
    const auto *key = std::get_if<KeyEvent>(&received.event);
    // The hooks may close the panel; keep it while it handles the key.
    const std::shared_ptr<SimSavePanel> panel = m_panel;
    if (!key || !key->keyDown || !panel || received.receiver != m_logic.pid()) {
        return;
    }
    if (key->keyCode == kKeyG && (key->flags & kCommandShift) == kCommandShift) {
        panel->goToFolderShortcut();
    } else if (key->keyCode == kKeyReturn) {
        panel->returnKey();
    }
}

void SimBounce::render(const QString &path)
{
    const ProcessId pid = m_logic.pid().value_or(0);
    const double amplitude = kMixHeadroom / double(std::max<std::size_t>(1, m_logic.project().tracks.size()));
    m_renderer.start(path, audibleTones(), amplitude, m_logic.project().bounceFormat, m_logic.knobs().bounce,
                     [weak = weak_from_this(), pid] {
                         const auto self = weak.lock();
                         return self && pid != 0 && self->m_logic.pid() == pid;
                     });
}

std::vector<double> SimBounce::audibleTones() const
{
    const auto guard = m_mac.lock();
    const std::optional<SimTracksWindow> window = m_logic.tracksWindow();
    if (!window) {
        return {};
    }
    const auto isOn = [this](quint64 checkBox) {
        const SimNode *node = m_mac.tree().find(checkBox);
        const AXValue value = node ? node->value(ax::value) : AXValue();
        const qint64 *number = axValueAs<qint64>(value);
        return number && *number != 0;
    };
    const std::vector<SimTrackRow> &rows = window->rows();
    const bool anySolo = std::any_of(rows.begin(), rows.end(), [&](const SimTrackRow &row) { return isOn(row.solo); });
    std::vector<double> tones;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const SimTrackRow &row = rows[index];
        if (isOn(row.onOff) && !isOn(row.mute) && (!anySolo || isOn(row.solo))) {
            tones.push_back(m_logic.project().tracks[index].toneHz);
        }
    }
    return tones;
}

} // namespace qv
