#pragma once

#include "app/rootview.h"

#include <QMainWindow>

#include <functional>

class QAction;

namespace qv {

// One window of the application: the menus and a RootView. Closing it frees
// it; the application decides whether the process goes on.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // What the window's commands ask of the application.
    struct Commands {
        std::function<void()> newWindow;
        std::function<void()> quit;
    };

    static constexpr QSize kDefaultSize{1100, 700};
    static constexpr QSize kMinimumSize{900, 600};

    MainWindow(RootView::Parts parts, Commands commands, QWidget *parent = nullptr);

    RootView &rootView() const { return *m_rootView; }
    QAction &undoAction() const { return *m_undo; }
    QAction &redoAction() const { return *m_redo; }

private:
    void buildMenus();
    // A focused text field of the active window undoes its typing; otherwise the stem groups.
    void undoOrRedo(bool redo);
    void updateEditItems();

    AppState &m_appState;
    Commands m_commands;
    RootView *m_rootView;
    QAction *m_quit = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
};

} // namespace qv
