#pragma once

#include "pipeline/preflighterror.h"
#include "platform/alert.h"

#include <QList>

#include <optional>

namespace qv {

// What the editor shows for a failed pre-flight run: one alert per kind of
// failure, with the buttons that help the user fix it.
class PreFlightAlert {
public:
    enum class Action { none, requestAutomationPermission, openAutomationSettings, openAccessibilitySettings };

    explicit PreFlightAlert(const PreFlightError &error);

    const Alert &alert() const { return m_alert; }
    // What the button answered (none when the alert was dismissed) asks for.
    Action actionFor(std::optional<int> buttonIndex) const;

private:
    void addButton(const QString &title, Action action);

    Alert m_alert;
    QList<Action> m_actions;
};

} // namespace qv
