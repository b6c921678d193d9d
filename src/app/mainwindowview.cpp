#include "app/mainwindowview.h"

#include "ui/spacing.h"

#include <QVBoxLayout>

namespace qv {

MainWindowView::MainWindowView(AppState &appState, const EditorFactory &editor, std::function<void()> firstShown,
                               QWidget *parent)
    : QWidget(parent)
    , m_firstShown(std::move(firstShown))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::around(Spacing::none));
    layout->addWidget(editor ? editor(appState, this) : new QWidget(this));
}

void MainWindowView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (auto firstShown = std::exchange(m_firstShown, {})) {
        firstShown();
    }
}

} // namespace qv
