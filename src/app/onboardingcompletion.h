#pragma once

#include <QObject>

namespace qv {

// What the shell needs of the onboarding: whether it is done, and when that
// changes. The onboarding builds on the shell, so the shell declares this.
class OnboardingCompletion : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool isComplete() const = 0;

Q_SIGNALS:
    void isCompleteChanged();
};

} // namespace qv
