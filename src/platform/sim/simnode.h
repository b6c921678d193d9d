#pragma once

#include "platform/axerror.h"
#include "platform/axvalue.h"

#include <QHash>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <vector>

namespace qv {

// One user-interface object of a simulated application: its attributes
// (stored, or computed at each read), which of them can be set, its actions
// and its place in the tree. Behaviour hooks (getters, setters, actions) run
// with the simulator locked and may change the tree.
class SimNode {
public:
    using Getter = std::function<AXValue()>;
    using Setter = std::function<AXError(const AXValue &)>;
    using Action = std::function<AXError()>;
    using ClickHandler = std::function<void()>;

    SimNode(quint64 id, ProcessId pid);

    quint64 id() const { return m_id; }
    ProcessId pid() const { return m_pid; }
    AXElement element() const { return {m_pid, m_id, 0}; }
    quint64 parent() const { return m_parent; }
    const std::vector<quint64> &children() const { return m_children; }

    // Builders; each returns the node so that calls chain.
    SimNode &set(const QString &attribute, AXValue value);
    // Sets the position and the size to the frame's, in screen points.
    SimNode &place(const QRectF &frame);
    SimNode &compute(const QString &attribute, Getter getter);
    // Makes the attribute settable. Without a setter a set stores the value.
    SimNode &allowSet(const QString &attribute, Setter setter = {});
    SimNode &addAction(const QString &action, Action behaviour = {});

    bool hasAttribute(const QString &attribute) const { return m_attributes.contains(attribute); }
    // The current value; monostate when the attribute is missing or empty.
    AXValue value(const QString &attribute) const;
    // The value when it is a text, else the empty string.
    QString text(const QString &attribute) const;
    QStringList attributeNames() const { return m_attributeOrder; }
    bool isSettable(const QString &attribute) const;

    // What a request sees: AttributeUnsupported for a missing attribute, NoValue
    // for an empty one.
    AXError read(const QString &attribute, AXValue &value) const;
    AXError write(const QString &attribute, const AXValue &value);

    QStringList actionNames() const { return m_actionOrder; }
    AXError perform(const QString &action);

    // What a mouse click on the node does. A node without it takes no
    // clicks: a click that lands there misses.
    SimNode &onClick(ClickHandler handler);
    bool takesClicks() const { return bool(m_click); }
    void click();

private:
    friend class SimElementTree;

    struct Attribute {
        AXValue value;
        Getter getter;
        bool settable = false;
        Setter setter;
    };

    Attribute &attribute(const QString &name);

    quint64 m_id;
    ProcessId m_pid;
    quint64 m_parent = 0;
    std::vector<quint64> m_children;
    QStringList m_attributeOrder;
    QHash<QString, Attribute> m_attributes;
    QStringList m_actionOrder;
    QHash<QString, Action> m_actions;
    ClickHandler m_click;
};

} // namespace qv
