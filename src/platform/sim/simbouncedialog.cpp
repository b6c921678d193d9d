#include "platform/sim/simbouncedialog.h"

#include "platform/axnames.h"
#include "platform/sim/simmacos.h"

namespace qv {

namespace {

const QRectF kFrame(456, 180, 600, 420);

} // namespace

quint64 SimBounceDialog::build(SimMacOS &mac, ProcessId pid, const QString &title, const QString &confirmLabel,
                               const Actions &actions)
{
    const auto guard = mac.lock();
    SimNode &window = mac.createWindow(pid, {title, ax::dialogSubrole, kFrame, true, false});
    const quint64 id = window.id();
    SimElementTree &tree = mac.tree();
    const auto add = [&](quint64 parent, const QString &role, const QRectF &frame) -> SimNode & {
        return tree.create(pid, role, parent).place(frame);
    };

    const QRectF destination(kFrame.left() + 20, kFrame.top() + 40, 560, 120);
    SimNode &group = add(id, ax::groupRole, destination).set(ax::description, QStringLiteral("Destination"));
    add(group.id(), ax::checkBoxRole, destination.adjusted(10, 10, -400, -80))
        .set(ax::title, QStringLiteral("PCM"))
        .set(ax::value, qint64(1));
    add(group.id(), ax::checkBoxRole, destination.adjusted(10, 50, -400, -40))
        .set(ax::title, QStringLiteral("MP3"))
        .set(ax::value, qint64(0));
    add(id, ax::popUpButtonRole, destination.translated(0, 140).adjusted(0, 0, -300, -90))
        .set(ax::description, QStringLiteral("File Format"))
        .set(ax::value, QStringLiteral("Wave"));

    const QRectF button(kFrame.right() - 200, kFrame.bottom() - 44, 84, 28);
    add(id, ax::buttonRole, button)
        .set(ax::title, QStringLiteral("Cancel"))
        .addAction(ax::press, [cancel = actions.cancel] {
            cancel();
            return AXError::Success;
        });
    add(id, ax::buttonRole, button.translated(96, 0))
        .set(ax::title, confirmLabel)
        .addAction(ax::press, actions.confirm);
    return id;
}

} // namespace qv
