#include "platform/sim/simsavepanel.h"

#include "platform/axnames.h"
#include "platform/sim/simlogicpro.h"
#include "platform/sim/simmacos.h"
#include "platform/sim/simrenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace qv {

namespace {

using namespace std::chrono_literals;

const QRectF kSavePanelFrame(406, 120, 700, 460);
// A sheet hangs below the title bar of its window.
const QPointF kSheetOffset(406, 28);
// The go-to-folder sheet slides in a moment after the shortcut.
constexpr Clock::Duration kSheetAppears = 150ms;

} // namespace

SimSavePanel::SimSavePanel(SimLogicPro &logic, QString folder, Hooks hooks)
    : m_logic(logic)
    , m_mac(logic.mac())
    , m_pid(logic.pid().value_or(0))
    , m_hooks(std::move(hooks))
    , m_folder(std::move(folder))
{
}

std::shared_ptr<SimSavePanel> SimSavePanel::open(SimLogicPro &logic, const QString &folder, Hooks hooks)
{
    std::shared_ptr<SimSavePanel> panel(new SimSavePanel(logic, folder, std::move(hooks)));
    panel->build();
    return panel;
}

template <typename Method>
std::function<AXError()> SimSavePanel::action(Method method)
{
    return [weak = weak_from_this(), method] {
        const std::shared_ptr<SimSavePanel> self = weak.lock();
        return self ? ((*self).*method)() : AXError::InvalidUIElement;
    };
}

void SimSavePanel::build()
{
    SimElementTree &tree = m_mac.tree();
    const std::optional<SimTracksWindow> tracks = m_logic.tracksWindow();
    m_isSheet = m_logic.knobs().bounce.panelAsSheet && tracks;
    QRectF frame = kSavePanelFrame;
    SimNode *panel = nullptr;
    if (m_isSheet) {
        m_window = tracks->window();
        const AXValue origin = tree.find(m_window)->value(ax::position);
        const QPointF *topLeft = axValueAs<QPointF>(origin);
        frame.moveTopLeft((topLeft ? *topLeft : QPointF()) + kSheetOffset);
        panel = &tree.create(m_pid, ax::sheetRole, m_window).place(frame);
    } else {
        panel = &m_mac.createWindow(m_pid, {kTitle, ax::dialogSubrole, frame, true, false});
        m_window = panel->id();
    }
    m_node = panel->id();
    m_frame = frame;
    const std::weak_ptr<SimSavePanel> weak = weak_from_this();
    panel->addAction(ax::raise, action(&SimSavePanel::raise));
    if (m_logic.knobs().bounce.panelUrl != SimPanelUrl::absent) {
        panel->compute(ax::url, [weak] {
            const auto self = weak.lock();
            return self ? AXValue(QUrl::fromLocalFile(self->m_folder + QLatin1Char('/'))) : AXValue();
        });
        panel->allowSet(ax::url, [weak](const AXValue &value) {
            const auto self = weak.lock();
            return self ? self->setUrl(value) : AXError::InvalidUIElement;
        });
    }

    const auto add = [&](const QString &role, const QRectF &rect) -> SimNode & {
        return tree.create(m_pid, role, m_node).place(rect);
    };
    add(ax::staticTextRole, frame.adjusted(20, 20, -560, -410)).set(ax::value, QStringLiteral("Save As:"));
    SimNode &name = add(ax::textFieldRole, frame.adjusted(150, 16, -200, -414));
    name.set(ax::identifier, QStringLiteral("saveAsNameTextField"))
        .set(ax::description, QStringLiteral("Save As:"))
        .set(ax::value, m_logic.project().name)
        .allowSet(ax::value, [weak](const AXValue &value) {
            const auto self = weak.lock();
            return self ? self->setName(value) : AXError::InvalidUIElement;
        })
        .set(ax::focused, false)
        .allowSet(ax::focused)
        .addAction(ax::press);
    m_nameField = name.id();
    add(ax::popUpButtonRole, frame.adjusted(150, 60, -200, -370))
        .set(ax::description, QStringLiteral("Where"))
        .compute(ax::value, [weak] {
            const auto self = weak.lock();
            return self ? AXValue(QFileInfo(self->m_folder).fileName()) : AXValue();
        });
    const QRectF button(frame.left() + 20, frame.bottom() - 44, 100, 28);
    add(ax::buttonRole, button)
        .set(ax::title, QStringLiteral("New Folder"))
        .addAction(ax::press, action(&SimSavePanel::pressNewFolder));
    add(ax::buttonRole, button.translated(frame.width() - 260, 0))
        .set(ax::title, QStringLiteral("Cancel"))
        .addAction(ax::press, action(&SimSavePanel::pressCancel));
    add(ax::buttonRole, button.translated(frame.width() - 140, 0))
        .set(ax::title, QStringLiteral("Bounce"))
        .addAction(ax::press, action(&SimSavePanel::pressBounce));

    if (SimApplication *application = m_mac.application(m_pid)) {
        application->focusedElement = m_nameField;
    }
}

bool SimSavePanel::hasKeyboard() const
{
    const SimApplication *application = m_mac.application(m_pid);
    return application && application->focusedWindow == m_window && m_mac.frontmost() == m_pid;
}

AXError SimSavePanel::raise()
{
    // Raising a window of an application in the background brings the
    // application forward, as a click on the window would.
    m_mac.raiseWindow(m_window);
    if (SimApplication *application = m_mac.application(m_pid)) {
        application->focusedWindow = m_window;
    }
    m_mac.workspace().activate(m_pid, Workspace::ActivateIgnoringOtherApps);
    return AXError::Success;
}

AXError SimSavePanel::setName(const AXValue &value)
{
    const QString *text = axValueAs<QString>(value);
    if (!text) {
        return AXError::IllegalArgument;
    }
    const int set = m_nameSets++;
    switch (m_logic.knobs().bounce.nameField) {
    case SimNameField::refusesFirstSet:
        if (set == 0) {
            return AXError::Failure;
        }
        break;
    case SimNameField::neverTakes:
        return AXError::Success;
    case SimNameField::takes:
        break;
    }
    m_mac.tree().find(m_nameField)->set(ax::value, *text);
    return AXError::Success;
}

AXError SimSavePanel::setUrl(const AXValue &value)
{
    const QUrl *url = axValueAs<QUrl>(value);
    if (!url || !url->isLocalFile()) {
        return AXError::IllegalArgument;
    }
    if (m_logic.knobs().bounce.panelUrl == SimPanelUrl::ignored) {
        return AXError::Success;
    }
    const QFileInfo folder(url->toLocalFile());
    if (!folder.isDir()) {
        return AXError::IllegalArgument;
    }
    m_folder = folder.canonicalFilePath();
    return AXError::Success;
}

AXError SimSavePanel::pressBounce()
{
    const SimBounceKnobs knobs = m_logic.knobs().bounce;
    if (m_ignoredBounces < knobs.ignoredBouncePresses) {
        ++m_ignoredBounces;
        return AXError::Success;
    }
    const QString name = m_mac.tree().find(m_nameField)->text(ax::value);
    // The button is disabled without a name, and behind an open sheet.
    if (name.isEmpty() || m_alert != 0 || m_goToFolder) {
        return AXError::Success;
    }
    const QString extension = SimRenderer::extension(m_logic.project().bounceFormat);
    const bool hasExtension = name.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive);
    const QString folder = knobs.savesInto.isEmpty() ? m_folder : knobs.savesInto;
    const QString path = QDir(folder).filePath(hasExtension ? name : name + QLatin1Char('.') + extension);
    if (QFileInfo::exists(path)) {
        openReplaceAlert(path);
        return AXError::Success;
    }
    bounceInto(path);
    return AXError::Success;
}

AXError SimSavePanel::pressCancel()
{
    close();
    return AXError::Success;
}

AXError SimSavePanel::pressNewFolder()
{
    QDir folder(m_folder);
    QString name = QStringLiteral("untitled folder");
    for (int number = 2; folder.exists(name); ++number) {
        name = QStringLiteral("untitled folder %1").arg(number);
    }
    if (!folder.mkdir(name)) {
        return AXError::CannotComplete;
    }
    m_folder = folder.filePath(name);
    return AXError::Success;
}

void SimSavePanel::openReplaceAlert(const QString &path)
{
    SimElementTree &tree = m_mac.tree();
    const QRectF frame(m_frame.left() + 150, m_frame.top() + 28, 400, 160);
    m_alertPath = path;
    SimNode &alert = tree.create(m_pid, ax::sheetRole, m_node).place(frame);
    m_alert = alert.id();
    tree.create(m_pid, ax::staticTextRole, m_alert).place(frame.adjusted(20, 20, -20, -80))
        .set(ax::value, QStringLiteral("“%1” already exists. Do you want to replace it?").arg(QFileInfo(path).fileName()));
    const QRectF button(frame.right() - 200, frame.bottom() - 44, 84, 28);
    tree.create(m_pid, ax::buttonRole, m_alert).place(button)
        .set(ax::title, QStringLiteral("Cancel"))
        .addAction(ax::press, action(&SimSavePanel::closeReplaceAlert));
    tree.create(m_pid, ax::buttonRole, m_alert).place(button.translated(96, 0))
        .set(ax::title, QStringLiteral("Replace"))
        .addAction(ax::press, [weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                const QString path = self->m_alertPath;
                self->closeReplaceAlert();
                self->bounceInto(path);
            }
            return AXError::Success;
        });
}

AXError SimSavePanel::closeReplaceAlert()
{
    m_mac.tree().destroy(m_alert);
    m_alert = 0;
    return AXError::Success;
}

void SimSavePanel::goToFolderShortcut()
{
    if (!hasKeyboard() || m_alert != 0 || m_goToFolder) {
        return;
    }
    if (m_droppedKeys < m_logic.knobs().bounce.droppedGoToFolderKeys) {
        ++m_droppedKeys;
        return;
    }
    m_mac.after(kSheetAppears, [weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->openGoToFolderSheet();
        }
    });
}

void SimSavePanel::returnKey()
{
    if (hasKeyboard() && m_goToFolder) {
        commitGoToFolderSheet();
    }
}

void SimSavePanel::openGoToFolderSheet()
{
    if (m_node == 0 || m_goToFolder) {
        return;
    }
    const std::weak_ptr<SimSavePanel> weak = weak_from_this();
    const QRectF frame(m_frame.left() + 100, m_frame.top() + 28, 500, 140);
    m_goToFolder = SimGoToFolderSheet::build(m_mac.tree(), m_pid, m_node, frame,
                                             {[weak] {
                                                  if (const auto self = weak.lock()) {
                                                      self->commitGoToFolderSheet();
                                                  }
                                              },
                                              [weak] {
                                                  if (const auto self = weak.lock()) {
                                                      self->closeGoToFolderSheet();
                                                  }
                                              }});
    if (SimApplication *application = m_mac.application(m_pid)) {
        application->focusedElement = m_goToFolder->field();
    }
}

void SimSavePanel::commitGoToFolderSheet()
{
    const QString typed = m_mac.tree().find(m_goToFolder->field())->text(ax::value);
    const QString landsIn = m_logic.knobs().bounce.goToFolderLandsIn;
    const auto folder = SimGoToFolderSheet::folderFor(landsIn.isEmpty() ? typed : landsIn);
    // A folder that is not there keeps the sheet open, as its error message would.
    if (!folder) {
        return;
    }
    m_folder = *folder;
    closeGoToFolderSheet();
}

void SimSavePanel::closeGoToFolderSheet()
{
    m_mac.tree().destroy(m_goToFolder->sheet());
    m_goToFolder.reset();
    if (SimApplication *application = m_mac.application(m_pid)) {
        application->focusedElement = m_nameField;
    }
}

void SimSavePanel::bounceInto(const QString &path)
{
    // The hook may release this panel; keep it alive to the end.
    const std::shared_ptr<SimSavePanel> self = shared_from_this();
    close();
    m_hooks.bounce(path);
}

void SimSavePanel::close()
{
    if (m_node == 0) {
        return;
    }
    const std::shared_ptr<SimSavePanel> self = shared_from_this();
    if (m_isSheet) {
        m_mac.tree().destroy(m_node);
    } else {
        m_mac.closeWindow(m_node);
    }
    m_node = 0;
    m_alert = 0;
    m_goToFolder.reset();
    m_hooks.closed();
}

} // namespace qv
