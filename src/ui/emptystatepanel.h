#pragma once

#include <QWidget>

namespace qv {

// What an empty list shows instead: a faded symbol over a line saying how to
// fill it, in the middle of the space it is given.
class EmptyStatePanel : public QWidget {
    Q_OBJECT

public:
    EmptyStatePanel(const QString &symbol, const QString &text, QWidget *parent = nullptr);
};

} // namespace qv
