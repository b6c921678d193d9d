#pragma once

#include "editor/coachmark.h"

#include <QList>
#include <QObject>

namespace qv {

class KeyValueStore;

// The first-use guide over the editor: six hints in turn. Finishing or closing
// it stores that the user has seen it, and it never shows again; leaving it
// unfinished stores nothing.
class CoachMarkGuide : public QObject {
    Q_OBJECT

public:
    static const QString kSeenKey;
    static const QList<CoachMark> &marks();
    static bool hasBeenSeen(const KeyValueStore &defaults);

    explicit CoachMarkGuide(KeyValueStore &defaults, QObject *parent = nullptr);

    int currentStep() const { return m_step; }
    const CoachMark &current() const;
    QString counterText() const;
    QString mainButtonText() const;
    bool isPresented() const { return m_presented; }

    // The main button or a click on the dimmed background.
    void advance();
    void close();

Q_SIGNALS:
    void stepChanged();
    void finished();

private:
    void finish();

    KeyValueStore &m_defaults;
    int m_step = 0;
    bool m_presented = true;
};

} // namespace qv
