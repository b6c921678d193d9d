#include "platform/sim/simelementtree.h"
#include "platform/axnames.h"

#include <algorithm>

namespace qv {

namespace {

void insertAt(std::vector<quint64> &list, quint64 id, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        list.push_back(id);
    } else {
        list.insert(list.begin() + index, id);
    }
}

} // namespace

SimNode &SimElementTree::create(ProcessId pid, const QString &role, quint64 parent, int index)
{
    const quint64 id = m_nextId++;
    auto node = std::make_unique<SimNode>(id, pid);
    SimNode &created = *node;
    m_nodes.emplace(id, std::move(node));
    created.set(ax::role, role);
    created.compute(ax::children, [this, id] { return AXValue(childElements(id)); });
    if (SimNode *parentNode = find(parent)) {
        created.m_parent = parent;
        insertAt(parentNode->m_children, id, index);
        created.compute(ax::parent, [this, parent] {
            const SimNode *node = find(parent);
            return node ? AXValue(node->element()) : AXValue();
        });
    }
    return created;
}

SimNode *SimElementTree::find(quint64 id)
{
    const auto found = m_nodes.find(id);
    return found == m_nodes.end() ? nullptr : found->second.get();
}

const SimNode *SimElementTree::find(quint64 id) const
{
    const auto found = m_nodes.find(id);
    return found == m_nodes.end() ? nullptr : found->second.get();
}

void SimElementTree::destroy(quint64 id)
{
    SimNode *node = find(id);
    if (!node) {
        return;
    }
    if (SimNode *parent = find(node->m_parent)) {
        std::erase(parent->m_children, id);
    }
    destroySubtree(id);
}

void SimElementTree::destroySubtree(quint64 id)
{
    const auto found = m_nodes.find(id);
    if (found == m_nodes.end()) {
        return;
    }
    const std::vector<quint64> children = found->second->m_children;
    m_nodes.erase(found);
    for (const quint64 child : children) {
        destroySubtree(child);
    }
}

void SimElementTree::reorder(quint64 id, int index)
{
    SimNode *node = find(id);
    SimNode *parent = node ? find(node->m_parent) : nullptr;
    if (!parent) {
        return;
    }
    std::erase(parent->m_children, id);
    insertAt(parent->m_children, id, index);
}

AXElementList SimElementTree::childElements(quint64 id) const
{
    AXElementList result;
    if (const SimNode *node = find(id)) {
        result.reserve(node->m_children.size());
        for (const quint64 child : node->m_children) {
            result.push_back(find(child)->element());
        }
    }
    return result;
}

} // namespace qv
