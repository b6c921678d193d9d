#pragma once

#include "model/bouncejob.h"
#include "model/session.h"
#include "pipeline/orchestratorstate.h"
#include "platform/statusmenuitem.h"

#include <QList>

#include <map>
#include <optional>

namespace qv {

// The menu of the menu-bar item: what a batch is doing, "Stop", the way back
// to a window, the recent templates and quitting. A value built from the
// state last applied, the job list read with it and the saved templates.
class MenuBarMenu {
public:
    // An item's tag is its command's number, plus its row for a template: loadTemplate comes last.
    enum class Command { stopBounce, openMainWindow, quitWithConfirmation, quitApp, loadTemplate };

    // What choosing an item asks for; a template choice carries its session.
    struct Choice {
        Command command;
        std::optional<Session> session;
    };

    static constexpr int kMaxTemplates = 5;
    static constexpr int kBarCells = 20;

    MenuBarMenu(OrchestratorState lastState, const QList<BounceJob> &lastQueue, const QList<Session> &templates);

    // A batch past its pre-flight state.
    static bool isActive(OrchestratorState state);
    // The first job of the queue under way (soling, bouncing or completing).
    static std::optional<BounceJob> currentJob(const QList<BounceJob> &queue);
    // Twenty cells filled by the share of jobs done, then the whole percentage.
    static QString progressBar(const QList<BounceJob> &queue);

    const StatusMenu &items() const { return m_items; }
    // The choice behind an item's tag; none for a tag of no item. An item has
    // the same tag in every menu built, so that an open menu changed in place
    // keeps the item under the pointer.
    std::optional<Choice> choice(int tag) const;

private:
    StatusMenuItem command(const QString &title, Choice choice, int templateRow = 0);

    StatusMenu m_items;
    std::map<int, Choice> m_choices;
};

} // namespace qv
