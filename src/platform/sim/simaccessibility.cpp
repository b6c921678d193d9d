#include "platform/sim/simaccessibility.h"

#include "platform/sim/simmacos.h"

namespace qv {

SimAccessibility::SimAccessibility(SimMacOS &mac)
    : m_mac(mac)
{
}

AXElement SimAccessibility::applicationElement(ProcessId pid)
{
    const auto guard = m_mac.lock();
    const SimApplication *application = m_mac.application(pid);
    return {pid, application ? application->node : 0, 0};
}

AXError SimAccessibility::request(const AXElement &element, const QString &name,
                                  const std::function<AXError(SimNode &)> &operation)
{
    // A refused request still takes time (at least a tick), so loops of them end.
    std::optional<AXError> refusal;
    Clock::Duration latency{};
    double timeout = 0;
    {
        const auto guard = m_mac.lock();
        ++m_mac.m_counters.accessibilityCalls;
        const SimApplication *application = m_mac.application(element.pid);
        if (!m_mac.m_knobs.trusted) {
            refusal = AXError::APIDisabled;
        } else if (!application) {
            // The objects of a process that quit are gone; a process that
            // never ran does not answer at all.
            refusal = element.node != 0 ? AXError::InvalidUIElement : AXError::CannotComplete;
        } else {
            latency = application->axLatencyHook ? application->axLatencyHook(name) : application->axLatency;
            timeout =
                element.messagingTimeout > 0 ? element.messagingTimeout : m_mac.m_knobs.defaultMessagingTimeout;
        }
    }
    if (refusal) {
        m_mac.clock().sleepFor(Clock::Duration::zero());
        return *refusal;
    }
    const Clock::Duration limit = fromSeconds(timeout);
    if (latency > limit) {
        m_mac.clock().sleepFor(limit);
        return AXError::CannotComplete;
    }
    m_mac.clock().sleepFor(latency);
    const auto guard = m_mac.lock();
    SimNode *node = m_mac.tree().find(element.node);
    if (!node || node->pid() != element.pid) {
        return AXError::InvalidUIElement;
    }
    return operation(*node);
}

AXResult<AXValue> SimAccessibility::copyAttribute(const AXElement &element, const QString &attribute)
{
    AXResult<AXValue> result;
    result.error = request(element, attribute, [&](SimNode &node) { return node.read(attribute, result.value); });
    if (!result.ok()) {
        result.value = {};
    }
    return result;
}

std::vector<AXResult<AXValue>> SimAccessibility::copyAttributes(const AXElement &element,
                                                                const QStringList &attributes)
{
    // One round trip, so one request and one latency, whatever the number of attributes.
    std::vector<AXResult<AXValue>> results(std::size_t(attributes.size()));
    const AXError error = request(element, attributes.join(QLatin1Char(',')), [&](SimNode &node) {
        for (qsizetype index = 0; index < attributes.size(); ++index) {
            AXResult<AXValue> &result = results[std::size_t(index)];
            result.error = node.read(attributes[index], result.value);
            if (!result.ok()) {
                result.value = {};
            }
        }
        return AXError::Success;
    });
    if (error != AXError::Success) {
        for (AXResult<AXValue> &result : results) {
            result = {error, {}};
        }
    }
    return results;
}

AXError SimAccessibility::setAttribute(const AXElement &element, const QString &attribute, const AXValue &value)
{
    return request(element, attribute, [&](SimNode &node) { return node.write(attribute, value); });
}

AXResult<bool> SimAccessibility::isAttributeSettable(const AXElement &element, const QString &attribute)
{
    AXResult<bool> result;
    result.error = request(element, attribute, [&](SimNode &node) {
        if (!node.hasAttribute(attribute)) {
            return AXError::AttributeUnsupported;
        }
        result.value = node.isSettable(attribute);
        return AXError::Success;
    });
    return result;
}

AXResult<QStringList> SimAccessibility::names(const AXElement &element, QStringList (SimNode::*list)() const)
{
    AXResult<QStringList> result;
    result.error = request(element, QString(), [&](SimNode &node) {
        result.value = (node.*list)();
        return AXError::Success;
    });
    return result;
}

AXResult<QStringList> SimAccessibility::attributeNames(const AXElement &element)
{
    return names(element, &SimNode::attributeNames);
}

AXResult<QStringList> SimAccessibility::actionNames(const AXElement &element)
{
    return names(element, &SimNode::actionNames);
}

AXError SimAccessibility::performAction(const AXElement &element, const QString &action)
{
    return request(element, action, [&](SimNode &node) { return node.perform(action); });
}

AXError SimAccessibility::setMessagingTimeout(AXElement &element, double seconds)
{
    if (seconds < 0) {
        return AXError::IllegalArgument;
    }
    element.messagingTimeout = seconds;
    return AXError::Success;
}

bool SimAccessibility::isProcessTrusted(bool prompt)
{
    const auto guard = m_mac.lock();
    if (prompt && !m_mac.m_knobs.trusted) {
        ++m_trustPrompts;
    }
    return m_mac.m_knobs.trusted;
}

int SimAccessibility::trustPrompts() const
{
    const auto guard = m_mac.lock();
    return m_trustPrompts;
}

} // namespace qv
