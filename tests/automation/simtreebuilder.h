#pragma once

#include "support/simworld.h"

namespace qv::test {

// Builds small accessibility trees into a simulated Logic for search tests.
class SimTreeBuilder {
public:
    explicit SimTreeBuilder(SimWorld &world)
        : m_world(world)
    {
    }

    // A new window of Logic, behind its others.
    SimNode &window(const QString &title)
    {
        return m_world.mac.createWindow(m_world.logicPid(), {title, QStringLiteral("AXStandardWindow"), {}, false, false});
    }
    SimNode &add(const SimNode &parent, const QString &role)
    {
        return m_world.mac.tree().create(m_world.logicPid(), role, parent.id());
    }
    // A chain of groups below the parent; the last one lies at the parent's depth + levels.
    SimNode &nest(const SimNode &parent, int levels)
    {
        const SimNode *current = &parent;
        for (int level = 0; level < levels; ++level) {
            current = &add(*current, QStringLiteral("AXGroup"));
        }
        return const_cast<SimNode &>(*current);
    }
    // An element of the role at exactly the depth below the parent.
    SimNode &at(const SimNode &parent, int depth, const QString &role) { return add(nest(parent, depth - 1), role); }

private:
    SimWorld &m_world;
};

} // namespace qv::test
