#pragma once

#include "batch/namingelement.h"

#include <QList>
#include <QString>

namespace qv {

class KeyValueStore;

// The naming sheet's choices: which elements go into the file names, in which
// order, and the user's own version text. Stored under "namingElementOrder"
// as UTF-8 JSON when the user confirms; the version text is never stored.
class NamingOrder {
public:
    static const QString storeKey;

    static QList<NamingElement> defaultOrder();
    // The stored order completed with the defaults it lacks; the defaults when
    // nothing readable is stored.
    static QList<NamingElement> load(const KeyValueStore &store);
    static void save(KeyValueStore &store, const QList<NamingElement> &elements);

    explicit NamingOrder(QList<NamingElement> elements);

    const QList<NamingElement> &elements() const { return m_elements; }
    // The stem element stays taken whatever is asked.
    void setEnabled(const QString &id, bool enabled);
    // Puts the dragged element at the target's place: after it when it came
    // from above, before it when from below. False when either id is unknown
    // or both are the same.
    bool move(const QString &draggedId, const QString &targetId);

    const QString &customVersionText() const { return m_customVersionText; }
    void setCustomVersionText(QString text) { m_customVersionText = std::move(text); }
    // The elements handed back on confirming: the version element carries the
    // user's text, trimmed of blanks, in place of its token when there is one.
    QList<NamingElement> confirmed() const;

private:
    qsizetype indexOf(const QString &id) const;

    QList<NamingElement> m_elements;
    QString m_customVersionText;
};

} // namespace qv
