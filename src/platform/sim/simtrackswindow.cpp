#include "platform/sim/simtrackswindow.h"

#include "platform/axnames.h"
#include "platform/sim/simmacos.h"
#include "platform/sim/simproject.h"

#include <QUrl>

namespace qv {

namespace {


const QRectF kWindowFrame(0, 25, 1512, 920);
const QRectF kToolbarFrame(0, 25, 1512, 52);
const QRectF kInspectorFrame(0, 77, 240, 868);
const QRectF kMainFrame(240, 77, 1272, 868);
const QRectF kGlobalTracksFrame(240, 77, 1272, 40);
const QRectF kTracksAreaFrame(240, 117, 1272, 828);
const QRectF kListToolbarFrame(240, 117, 1272, 28);
const QRectF kListFrame(240, 145, 1272, 800);
const QRectF kScrollAreaFrame(240, 145, 300, 800);
const QRectF kScrollBarFrame(530, 145, 10, 800);
const QRectF kContentsFrame(540, 145, 972, 800);
constexpr double kCheckBoxSize = 20;

bool hasRecordButton(const QString &kind)
{
    return kind != QStringLiteral("aux") && kind != QStringLiteral("stack");
}

class Builder {
public:
    Builder(SimElementTree &tree, ProcessId pid)
        : m_tree(tree)
        , m_pid(pid)
    {
    }

    SimNode &add(quint64 parent, const QString &role, const QString &description, const QRectF &frame)
    {
        SimNode &node = m_tree.create(m_pid, role, parent);
        if (!description.isNull()) {
            node.set(ax::description, description);
        }
        node.place(frame);
        return node;
    }

    quint64 checkBox(quint64 row, const QString &description, bool on, const QRectF &rowFrame, int slot)
    {
        const QRectF frame(rowFrame.left() + 8 + slot * 24, rowFrame.top() + 12, kCheckBoxSize, kCheckBoxSize);
        return add(row, ax::checkBoxRole, description, frame).set(ax::value, qint64(on ? 1 : 0)).id();
    }

private:
    SimElementTree &m_tree;
    ProcessId m_pid;
};

} // namespace

SimTracksWindow::SimTracksWindow(SimMacOS &mac, ProcessId pid, const SimProject &project,
                                 const SimTracksLayout &layout)
{
    const auto guard = mac.lock();
    SimNode &window = mac.createWindow(pid, {project.name + QStringLiteral(" - Tracks"),
                                                ax::standardWindowSubrole, kWindowFrame, true, true});
    window.set(ax::document,
               QUrl::fromLocalFile(project.packagePath() + QLatin1Char('/')).toString(QUrl::FullyEncoded));
    m_window = window.id();
    Builder build(mac.tree(), pid);

    const quint64 toolbar = build.add(m_window, ax::toolbarRole, QStringLiteral("Control Bar"), kToolbarFrame).id();
    for (const QString &title : {QStringLiteral("Library"), QStringLiteral("Inspector"), QStringLiteral("Mixer")}) {
        build.add(toolbar, ax::buttonRole, QString(), kToolbarFrame).set(ax::title, title).addAction(ax::press);
    }
    build.add(toolbar, ax::checkBoxRole, QStringLiteral("Play"), kToolbarFrame).set(ax::value, qint64(0));
    build.add(toolbar, ax::textFieldRole, QStringLiteral("Tempo"), kToolbarFrame).set(ax::value, QStringLiteral("120"));

    const quint64 inspector = build.add(m_window, ax::groupRole, QStringLiteral("Inspector"), kInspectorFrame).id();
    const quint64 inspectorScroll =
        build.add(inspector, ax::scrollAreaRole, QStringLiteral("Inspector"), kInspectorFrame).id();
    build.add(inspectorScroll, ax::groupRole, QStringLiteral("Region Inspector"), kInspectorFrame);
    build.add(inspectorScroll, ax::groupRole, QStringLiteral("Track Inspector"), kInspectorFrame);

    const quint64 main = build.add(m_window, ax::groupRole, QStringLiteral("group"), kMainFrame).id();
    build.add(main, ax::groupRole, QStringLiteral("Global Tracks"), kGlobalTracksFrame);
    const quint64 tracksArea = build.add(main, ax::groupRole, QStringLiteral("Tracks"), kTracksAreaFrame).id();
    const quint64 outerSplit = build.add(tracksArea, ax::splitGroupRole, QString(), kTracksAreaFrame).id();
    build.add(outerSplit, ax::groupRole, QStringLiteral("Track List Toolbar"), kListToolbarFrame);
    quint64 listParent = build.add(outerSplit, ax::splitGroupRole, QString(), kListFrame).id();
    for (int level = 0; level < layout.extraNesting; ++level) {
        listParent = build.add(listParent, ax::groupRole, QString(), kListFrame).id();
    }

    SimNode &scrollArea = build.add(listParent, ax::scrollAreaRole, QStringLiteral("Tracks"), kScrollAreaFrame);
    m_scrollArea = scrollArea.id();
    const QRectF headerFrame(kScrollAreaFrame.left(), kScrollAreaFrame.top(), kScrollAreaFrame.width() - 10,
                             kRowHeight * double(project.tracks.size()));
    m_header = build.add(m_scrollArea, ax::groupRole, QStringLiteral("Tracks header"), headerFrame).id();
    SimNode &scrollBar = build.add(m_scrollArea, ax::scrollBarRole, QString(), kScrollBarFrame);
    scrollBar.set(ax::orientation, ax::verticalOrientation).set(ax::value, 0.0);
    m_scrollBar = scrollBar.id();
    mac.tree().find(m_scrollArea)->set(ax::verticalScrollBar, scrollBar.element());

    m_rows.reserve(project.tracks.size());
    for (std::size_t index = 0; index < project.tracks.size(); ++index) {
        const SimTrack &track = project.tracks[index];
        const QRectF rowFrame(headerFrame.left(), headerFrame.top() + kRowHeight * double(index), headerFrame.width(),
                              kRowHeight);
        const QString description = QStringLiteral("Track %1 “%2”").arg(index + 1).arg(track.name);
        SimTrackRow row;
        row.row = build.add(m_header, ax::layoutItemRole, description, rowFrame).id();
        row.onOff = build.checkBox(row.row, QStringLiteral("On/Off"), track.on, rowFrame, 0);
        row.mute = build.checkBox(row.row, QStringLiteral("Mute"), track.muted, rowFrame, 1);
        row.solo = build.checkBox(row.row, QStringLiteral("Solo"), false, rowFrame, 2);
        if (hasRecordButton(track.kind)) {
            build.checkBox(row.row, QStringLiteral("Record"), false, rowFrame, 3);
        }
        build.add(row.row, ax::staticTextRole, QString(), rowFrame.adjusted(104, 0, 0, 0)).set(ax::value, track.name);
        if (!track.alternatives.isEmpty()) {
            build.add(row.row, ax::popUpButtonRole, QStringLiteral("Track Alternatives"), rowFrame.adjusted(250, 12, 0, -12))
                .set(ax::value, track.alternatives.first());
        }
        m_rows.push_back(row);
    }

    const quint64 contents =
        build.add(listParent, ax::scrollAreaRole, QStringLiteral("Tracks contents"), kContentsFrame).id();
    build.add(contents, ax::groupRole, QStringLiteral("Regions"), kContentsFrame);

    if (SimApplication *application = mac.application(pid)) {
        application->focusedElement = m_header;
    }
}

} // namespace qv
