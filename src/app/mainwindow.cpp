#include "app/mainwindow.h"

#include "app/appstate.h"
#include "app/editkeyfilter.h"
#include "app/sheetquitkeyfilter.h"
#include "app/updaterservice.h"
#include "model/stemgroupmanager.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qv {

namespace {

// The focused text field of the active window, which takes undo and redo
// itself; null when none has focus.
QWidget *focusedTextField()
{
    QWidget *window = QApplication::activeWindow();
    QWidget *focus = window ? window->focusWidget() : nullptr;
    return EditKeyFilter::isTextField(focus) ? focus : nullptr;
}

void undoText(QWidget *field, bool redo)
{
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        redo ? line->redo() : line->undo();
    } else if (auto *text = qobject_cast<QTextEdit *>(field)) {
        redo ? text->redo() : text->undo();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        redo ? plain->redo() : plain->undo();
    }
}

} // namespace

MainWindow::MainWindow(RootView::Parts parts, Commands commands, QWidget *parent)
    : QMainWindow(parent)
    , m_appState(parts.appState)
    , m_commands(std::move(commands))
    , m_rootView(new RootView(std::move(parts), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quaverlay"));
    setMinimumSize(kMinimumSize);
    resize(kDefaultSize);
    setCentralWidget(m_rootView);
    buildMenus();
    qApp->installEventFilter(new EditKeyFilter(*this, *m_undo, *m_redo));
    qApp->installEventFilter(new SheetQuitKeyFilter(*this, *m_quit));
    connect(&m_appState.stemGroupManager(), &StemGroupManager::changed, this, &MainWindow::updateEditItems);
    updateEditItems();
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("New Window"), QKeySequence(QStringLiteral("Ctrl+N")), this,
                    [this] { m_commands.newWindow(); });
    file->addAction(QStringLiteral("Import from Logic"), QKeySequence(QStringLiteral("Ctrl+Shift+I")), this,
                    [this] { m_appState.importTracks(true); });
    file->addSeparator();
    m_quit = file->addAction(QStringLiteral("Quit"), QKeySequence(QStringLiteral("Ctrl+Q")), this,
                             [this] { m_commands.quit(); });

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_undo = edit->addAction(QStringLiteral("Undo"), QKeySequence(QStringLiteral("Ctrl+Z")), this, [this] { undoOrRedo(false); });
    m_redo = edit->addAction(QStringLiteral("Redo"), QKeySequence(QStringLiteral("Ctrl+Shift+Z")), this,
                             [this] { undoOrRedo(true); });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("Check for Updates…"), this, [this] { m_appState.updaterService().checkForUpdates(); });
}

void MainWindow::undoOrRedo(bool redo)
{
    if (QWidget *field = focusedTextField()) {
        undoText(field, redo);
    } else if (redo) {
        m_appState.stemGroupManager().redo();
    } else {
        m_appState.stemGroupManager().undo();
    }
}

void MainWindow::updateEditItems()
{
    m_undo->setEnabled(!m_appState.stemGroupManager().undoStack().isEmpty());
    m_redo->setEnabled(!m_appState.stemGroupManager().redoStack().isEmpty());
}

} // namespace qv
