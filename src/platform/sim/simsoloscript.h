#pragma once

#include "platform/sim/simscripthandler.h"

#include <QStringList>

namespace qv {

class SimMacOS;
class SimNode;

// The System Events script that solos Logic's tracks by name when clicks do
// not take: it finds the Tracks window, walks a fixed path of UI elements down
// to the "Tracks header" rows and clicks ("AXPress") the Solo checkbox of the
// first row whose description holds each name between “ and ”. Matched by its
// exact text apart from the list of names (AppleScript strings, whose escapes
// are undone) and the wanted state. Text comparisons ignore case, as
// AppleScript's do by default. The script's short delays take no time here:
// script handlers run with the simulator locked, where time cannot pass.
class SimSoloScript : public SimScriptHandler {
public:
    static constexpr qint64 kScriptError = -2700;
    static constexpr qint64 kInvalidIndex = -1719;

    explicit SimSoloScript(SimMacOS &mac);

    std::optional<ScriptRun> run(const SimScript &script) override;

    // The texts of an AppleScript list of strings, {"a", "b\"c"}; absent when
    // the text is not one.
    static std::optional<QStringList> stringList(const QString &text);

private:
    ScriptRun solo(const QString &process, const QStringList &names, bool wanted);
    std::optional<quint64> tracksWindow(const SimNode &application) const;
    // The children of the node, as System Events lists "every UI element".
    std::vector<SimNode *> elements(const SimNode &node) const;

    SimMacOS &m_mac;
};

} // namespace qv
