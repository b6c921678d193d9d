#pragma once

#include "platform/notifier.h"

#include <QList>
#include <QString>

namespace qv::test {

// Records every notification posted.
class RecordingNotifier : public Notifier {
public:
    struct Notification {
        QString title;
        QString body;
    };

    void notify(const QString &title, const QString &body) override { notifications.append({title, body}); }

    QList<Notification> notifications;
};

} // namespace qv::test
