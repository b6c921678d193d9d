#include "platform/sim/simbouncedialog.h"

#include "platform/axnames.h"
#include "platform/sim/simmacos.h"

namespace qv {

namespace {

const QRectF kFrame(456, 180, 600, 420);

SimNode &placed(SimNode &node, const QRectF &frame)
{
    return node.set(QStringLiteral("AXPosition"), frame.topLeft()).set(QStringLiteral("AXSize"), frame.size());
}

} // namespace

quint64 SimBounceDialog::build(SimMacOS &mac, ProcessId pid, const QString &title, const QString &confirmLabel,
                               const Actions &actions)
{
    const auto guard = mac.lock();
    SimNode &window = mac.createWindow(pid, {title, QStringLiteral("AXDialog"), kFrame, true, false});
    const quint64 id = window.id();
    SimElementTree &tree = mac.tree();
    const auto add = [&](quint64 parent, const QString &role, const QRectF &frame) -> SimNode & {
        return placed(tree.create(pid, role, parent), frame);
    };

    const QRectF destination(kFrame.left() + 20, kFrame.top() + 40, 560, 120);
    SimNode &group = add(id, QStringLiteral("AXGroup"), destination).set(QStringLiteral("AXDescription"), QStringLiteral("Destination"));
    add(group.id(), QStringLiteral("AXCheckBox"), destination.adjusted(10, 10, -400, -80))
        .set(QStringLiteral("AXTitle"), QStringLiteral("PCM"))
        .set(QStringLiteral("AXValue"), qint64(1));
    add(group.id(), QStringLiteral("AXCheckBox"), destination.adjusted(10, 50, -400, -40))
        .set(QStringLiteral("AXTitle"), QStringLiteral("MP3"))
        .set(QStringLiteral("AXValue"), qint64(0));
    add(id, QStringLiteral("AXPopUpButton"), destination.translated(0, 140).adjusted(0, 0, -300, -90))
        .set(QStringLiteral("AXDescription"), QStringLiteral("File Format"))
        .set(QStringLiteral("AXValue"), QStringLiteral("Wave"));

    const QRectF button(kFrame.right() - 200, kFrame.bottom() - 44, 84, 28);
    add(id, QStringLiteral("AXButton"), button)
        .set(QStringLiteral("AXTitle"), QStringLiteral("Cancel"))
        .addAction(ax::press, [cancel = actions.cancel] {
            cancel();
            return AXError::Success;
        });
    add(id, QStringLiteral("AXButton"), button.translated(96, 0))
        .set(QStringLiteral("AXTitle"), confirmLabel)
        .addAction(ax::press, actions.confirm);
    return id;
}

} // namespace qv
