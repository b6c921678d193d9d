#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace qv {

// A sheet blocks its window, menu shortcuts included, yet quitting must work
// at any time. Installed on the application, this filter hands the Quit key,
// pressed in a modal sheet of its window, to the window's Quit item.
class SheetQuitKeyFilter : public QObject {
    Q_OBJECT

public:
    SheetQuitKeyFilter(QWidget &window, QAction &quit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    QAction &m_quit;
};

} // namespace qv
