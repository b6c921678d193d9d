#pragma once

#include <QScrollArea>

namespace qv {

// "How Quaverlay works": a fixed page in three steps, with a link to the FAQ.
class InstructionsView : public QScrollArea {
    Q_OBJECT

public:
    explicit InstructionsView(QWidget *parent = nullptr);

Q_SIGNALS:
    void faqLinkActivated();
};

} // namespace qv
