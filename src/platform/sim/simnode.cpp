#include "platform/sim/simnode.h"

#include "platform/axnames.h"

namespace qv {

SimNode::SimNode(quint64 id, ProcessId pid)
    : m_id(id)
    , m_pid(pid)
{
}

SimNode::Attribute &SimNode::attribute(const QString &name)
{
    if (!m_attributes.contains(name)) {
        m_attributeOrder.append(name);
    }
    return m_attributes[name];
}

SimNode &SimNode::set(const QString &name, AXValue value)
{
    Attribute &entry = attribute(name);
    entry.value = std::move(value);
    entry.getter = {};
    return *this;
}

SimNode &SimNode::place(const QRectF &frame)
{
    return set(ax::position, frame.topLeft()).set(ax::size, frame.size());
}

SimNode &SimNode::compute(const QString &name, Getter getter)
{
    attribute(name).getter = std::move(getter);
    return *this;
}

SimNode &SimNode::allowSet(const QString &name, Setter setter)
{
    Attribute &entry = attribute(name);
    entry.settable = true;
    entry.setter = std::move(setter);
    return *this;
}

SimNode &SimNode::addAction(const QString &action, Action behaviour)
{
    if (!m_actions.contains(action)) {
        m_actionOrder.append(action);
    }
    m_actions[action] = std::move(behaviour);
    return *this;
}

AXValue SimNode::value(const QString &name) const
{
    const auto found = m_attributes.constFind(name);
    if (found == m_attributes.constEnd()) {
        return {};
    }
    return found->getter ? found->getter() : found->value;
}

QString SimNode::text(const QString &name) const
{
    const AXValue current = value(name);
    const QString *string = axValueAs<QString>(current);
    return string ? *string : QString();
}

bool SimNode::isSettable(const QString &name) const
{
    const auto found = m_attributes.constFind(name);
    return found != m_attributes.constEnd() && found->settable;
}

AXError SimNode::read(const QString &name, AXValue &result) const
{
    if (!hasAttribute(name)) {
        return AXError::AttributeUnsupported;
    }
    result = value(name);
    return std::holds_alternative<std::monostate>(result) ? AXError::NoValue : AXError::Success;
}

AXError SimNode::write(const QString &name, const AXValue &newValue)
{
    const auto found = m_attributes.find(name);
    if (found == m_attributes.end()) {
        return AXError::AttributeUnsupported;
    }
    if (!found->settable) {
        return AXError::Failure;
    }
    if (found->setter) {
        // The setter may add attributes, so the iterator is not used after it.
        Setter setter = found->setter;
        return setter(newValue);
    }
    found->value = newValue;
    return AXError::Success;
}

AXError SimNode::perform(const QString &action)
{
    const auto found = m_actions.constFind(action);
    if (found == m_actions.constEnd()) {
        return AXError::ActionUnsupported;
    }
    if (!*found) {
        return AXError::Success;
    }
    Action behaviour = *found;
    return behaviour();
}

SimNode &SimNode::onClick(ClickHandler handler)
{
    m_click = std::move(handler);
    return *this;
}

void SimNode::click()
{
    if (m_click) {
        // The handler may change the tree, this node included.
        ClickHandler handler = m_click;
        handler();
    }
}

} // namespace qv
