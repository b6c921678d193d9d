#pragma once

#include "platform/accessibility.h"

#include <functional>

namespace qv {

class SimMacOS;
class SimNode;

// The accessibility port of the simulated macOS. Each request is counted,
// waits the target application's latency on the clock (at least one tick),
// and then acts on the tree.
class SimAccessibility : public Accessibility {
public:
    explicit SimAccessibility(SimMacOS &mac);

    AXElement applicationElement(ProcessId pid) override;
    AXResult<AXValue> copyAttribute(const AXElement &element, const QString &attribute) override;
    std::vector<AXResult<AXValue>> copyAttributes(const AXElement &element, const QStringList &attributes) override;
    AXError setAttribute(const AXElement &element, const QString &attribute, const AXValue &value) override;
    AXResult<bool> isAttributeSettable(const AXElement &element, const QString &attribute) override;
    AXResult<QStringList> attributeNames(const AXElement &element) override;
    AXResult<QStringList> actionNames(const AXElement &element) override;
    AXError performAction(const AXElement &element, const QString &action) override;
    AXError setMessagingTimeout(AXElement &element, double seconds) override;
    bool isProcessTrusted(bool prompt) override;

    // How often isProcessTrusted was asked to prompt the user.
    int trustPrompts() const;

private:
    // Counts the request, lets its time pass, then runs the operation on the
    // node under the lock, unless the request fails before reaching it.
    AXError request(const AXElement &element, const QString &name, const std::function<AXError(SimNode &)> &operation);
    AXResult<QStringList> names(const AXElement &element, QStringList (SimNode::*list)() const);

    SimMacOS &m_mac;
    int m_trustPrompts = 0;
};

} // namespace qv
