#pragma once

#include "platform/alertpresenter.h"

#include <QList>
#include <QString>

#include <deque>

namespace qv::test {

// Records every alert and answers with the button titles queued by the test;
// with none queued, the default (first normal) button.
class RecordingAlertPresenter : public AlertPresenter {
public:
    std::optional<int> present(const Alert &alert) override
    {
        m_alerts.append(alert);
        if (!m_answers.empty()) {
            const QString answer = m_answers.front();
            m_answers.pop_front();
            for (int i = 0; i < alert.buttons.size(); ++i) {
                if (alert.buttons[i].title == answer) {
                    return i;
                }
            }
            return std::nullopt;
        }
        for (int i = 0; i < alert.buttons.size(); ++i) {
            if (alert.buttons[i].role == Alert::Button::Role::normal) {
                return i;
            }
        }
        return std::nullopt;
    }

    // The next alert is answered by the button with this title (none if no
    // button has it, as Esc without a cancel button).
    void answerWith(const QString &buttonTitle) { m_answers.push_back(buttonTitle); }
    const QList<Alert> &alerts() const { return m_alerts; }

private:
    QList<Alert> m_alerts;
    std::deque<QString> m_answers;
};

} // namespace qv::test
