#pragma once

#include "platform/sim/simnode.h"

#include <memory>
#include <unordered_map>

namespace qv {

// The user-interface objects of all simulated applications. Every node knows
// its parent and children; "AXChildren" and "AXParent" are answered from the
// tree. Node ids are never reused, so a handle to a destroyed node stays invalid.
class SimElementTree {
public:
    // A new node with the role under the parent (0 for an application's root),
    // appended or inserted at the index.
    SimNode &create(ProcessId pid, const QString &role, quint64 parent = 0, int index = -1);
    SimNode *find(quint64 id);
    const SimNode *find(quint64 id) const;
    // Destroys the node and everything below it.
    void destroy(quint64 id);
    // Moves a node to another index among its siblings (0 is the front).
    void reorder(quint64 id, int index);
    AXElementList childElements(quint64 id) const;
    std::size_t size() const { return m_nodes.size(); }

private:
    void destroySubtree(quint64 id);

    std::unordered_map<quint64, std::unique_ptr<SimNode>> m_nodes;
    quint64 m_nextId = 1;
};

} // namespace qv
