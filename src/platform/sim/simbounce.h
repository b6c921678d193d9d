#pragma once

#include "platform/axerror.h"
#include "platform/sim/simrenderer.h"

#include <memory>

namespace qv {

class SimLogicPro;
class SimMacOS;
class SimSavePanel;
struct SimInputEvent;

// The simulated Logic's bounce: "File › Bounce › Project or Section…" opens
// the bounce dialog, its confirm button the save panel, and the panel's
// "Bounce" the renderer, which writes the mix of the audible tracks into the
// folder the panel ended in. How each step behaves is SimLogicKnobs::bounce.
class SimBounce : public std::enable_shared_from_this<SimBounce> {
public:
    static std::shared_ptr<SimBounce> create(SimLogicPro &logic);

    // Gives the menu item its behaviour; Logic calls it when it launches.
    void install();
    // Forgets the dialog and the panel; Logic calls it when it quits.
    void reset();

    // What is open now, as node ids (0: nothing).
    quint64 dialog() const;
    quint64 savePanel() const;
    quint64 goToFolderSheet() const;
    quint64 replaceAlert() const;
    // The folder the open panel shows; empty without a panel.
    QString panelFolder() const;
    // The folder a new panel starts in: the project's "Bounces" folder.
    QString defaultFolder() const;

    // Logic closes the open bounce dialog and opens a new one with the same
    // title in its place (the old dialog's elements are gone).
    void replaceDialog();
    // Opens the save panel at once, as a confirmed dialog does after a moment.
    void openSavePanel();
    std::vector<SimRender> renders() const;
    // The tones a bounce would mix now: those of the switched-on, unmuted
    // tracks that are soloed, or of all of them while none is.
    std::vector<double> audibleTones() const;

private:
    explicit SimBounce(SimLogicPro &logic);

    void menuItemPressed();
    void openDialog();
    AXError confirmDialog();
    void closeDialog();
    void keyPressed(const SimInputEvent &received);
    void render(const QString &path);

    SimLogicPro &m_logic;
    SimMacOS &m_mac;
    SimRenderer m_renderer;
    quint64 m_dialog = 0;
    int m_refusedPresses = 0;
    std::shared_ptr<SimSavePanel> m_panel;
};

} // namespace qv
