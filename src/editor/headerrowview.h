#pragma once

#include <QWidget>

class QToolButton;

namespace qv {

class StemGroupEditorModel;

// The row above the stem-group list: Undo, Redo, Add and Remove.
class HeaderRowView : public QWidget {
    Q_OBJECT

public:
    explicit HeaderRowView(StemGroupEditorModel &model, QWidget *parent = nullptr);

    QToolButton *undoButton() const { return m_undo; }
    QToolButton *redoButton() const { return m_redo; }
    QToolButton *addButton() const { return m_add; }
    QToolButton *removeButton() const { return m_remove; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showState();

    StemGroupEditorModel &m_model;
    QToolButton *m_undo;
    QToolButton *m_redo;
    QToolButton *m_add;
    QToolButton *m_remove;
};

} // namespace qv
