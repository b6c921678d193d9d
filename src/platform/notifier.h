#pragma once

#include <QString>

namespace qv {

// Posts a desktop notification at once, with the system's default sound.
// Delivery is best effort: a refusal is not reported.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void notify(const QString &title, const QString &body) = 0;
};

} // namespace qv
