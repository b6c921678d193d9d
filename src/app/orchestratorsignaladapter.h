#pragma once

#include "pipeline/orchestratorsnapshot.h"

#include <QObject>

#include <memory>

namespace qv {

class BounceOrchestrator;

// Turns the orchestrator's state changes into a Qt signal. The signal is
// emitted on the orchestrator's worker, so an automatic connection queues it
// to a GUI receiver and calls it directly where everything runs on one
// thread (the virtual clock's tests).
class OrchestratorSignalAdapter : public QObject {
    Q_OBJECT

public:
    explicit OrchestratorSignalAdapter(BounceOrchestrator &orchestrator, QObject *parent = nullptr);
    ~OrchestratorSignalAdapter() override;

Q_SIGNALS:
    // The orchestrator's fields read as the change was sent; state is the
    // state sent, even when a later change has already happened.
    void stateChanged(const qv::OrchestratorSnapshot &snapshot);

private:
    class Subscriber;

    std::shared_ptr<Subscriber> m_subscriber;
};

} // namespace qv

Q_DECLARE_METATYPE(qv::OrchestratorSnapshot)
