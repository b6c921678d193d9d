#pragma once

#include "app/shellviews.h"

#include <QWidget>

#include <functional>

namespace qv {

// A window's content once the onboarding is done: the editor, filling it.
// The first time it comes on screen it asks for its menu-bar item; later
// shows ask for none.
class MainWindowView : public QWidget {
    Q_OBJECT

public:
    MainWindowView(AppState &appState, const EditorFactory &editor, std::function<void()> firstShown,
                   QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<void()> m_firstShown;
};

} // namespace qv
