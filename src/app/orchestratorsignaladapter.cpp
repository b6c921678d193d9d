#include "app/orchestratorsignaladapter.h"

#include "pipeline/bounceorchestrator.h"
#include "pipeline/orchestratorsubscriber.h"

#include <mutex>

namespace qv {

// Held by the orchestrator only weakly; the adapter detaches it when it goes,
// under the lock, so a change sent from the worker at that moment either
// reaches a live adapter or nothing. Recursive: on one thread a receiver may
// start a run whose changes come back through here.
class OrchestratorSignalAdapter::Subscriber : public OrchestratorSubscriber {
public:
    Subscriber(OrchestratorSignalAdapter &adapter, const BounceOrchestrator &orchestrator)
        : m_adapter(&adapter)
        , m_orchestrator(orchestrator)
    {
    }

    void stateChanged(OrchestratorState state) override
    {
        OrchestratorSnapshot snapshot = m_orchestrator.snapshot();
        snapshot.state = state;
        std::lock_guard lock(m_mutex);
        if (m_adapter) {
            Q_EMIT m_adapter->stateChanged(snapshot);
        }
    }

    void detach()
    {
        std::lock_guard lock(m_mutex);
        m_adapter = nullptr;
    }

private:
    std::recursive_mutex m_mutex;
    OrchestratorSignalAdapter *m_adapter;
    const BounceOrchestrator &m_orchestrator;
};

OrchestratorSignalAdapter::OrchestratorSignalAdapter(BounceOrchestrator &orchestrator, QObject *parent)
    : QObject(parent)
    , m_subscriber(std::make_shared<Subscriber>(*this, orchestrator))
{
    qRegisterMetaType<OrchestratorSnapshot>();
    orchestrator.subscribe(m_subscriber);
}

OrchestratorSignalAdapter::~OrchestratorSignalAdapter()
{
    m_subscriber->detach();
}

} // namespace qv
