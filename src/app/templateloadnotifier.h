#pragma once

#include "model/session.h"

#include <QObject>

namespace qv {

// The one channel of the process through which a saved template picked in a
// menu-bar item reaches the application, which loads it. GUI thread only.
class TemplateLoadNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void post(const Session &session) { Q_EMIT quaverlayLoadTemplate(session); }

Q_SIGNALS:
    void quaverlayLoadTemplate(const qv::Session &session);
};

} // namespace qv
