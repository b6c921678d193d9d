#include "batch/namingorder.h"

#include "automation/stemfilenames.h"
#include "platform/keyvaluestore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace qv {

const QString NamingOrder::storeKey = QStringLiteral("namingElementOrder");

QList<NamingElement> NamingOrder::defaultOrder()
{
    return {
        {NamingElement::stemId, QStringLiteral("Stem Title"), true, QStringLiteral("{Stem}")},
        {NamingElement::stemIndexId, QStringLiteral("Stem Number (e.g. 01-09)"), true, QStringLiteral("{StemIndex}")},
        {NamingElement::dateId, QStringLiteral("Date"), true, QStringLiteral("{Date}")},
        {NamingElement::versionId, QStringLiteral("Version"), true, QStringLiteral("v{Version}")},
    };
}

QList<NamingElement> NamingOrder::load(const KeyValueStore &store)
{
    const QJsonDocument document = QJsonDocument::fromJson(store.value(storeKey).toByteArray());
    if (!document.isArray()) {
        return defaultOrder();
    }
    QList<NamingElement> elements;
    QSet<QString> ids;
    for (const QJsonValue &value : document.array()) {
        std::optional<NamingElement> element = NamingElement::fromJson(value);
        if (!element) {
            return defaultOrder();
        }
        // Rows are told apart by id: a repeated one would put its part in the name twice.
        if (!ids.contains(element->id)) {
            ids.insert(element->id);
            elements.append(std::move(*element));
        }
    }
    for (const NamingElement &element : defaultOrder()) {
        if (!ids.contains(element.id)) {
            elements.append(element);
        }
    }
    return elements;
}

void NamingOrder::save(KeyValueStore &store, const QList<NamingElement> &elements)
{
    QJsonArray array;
    for (const NamingElement &element : elements) {
        array.append(element.toJson());
    }
    store.setValue(storeKey, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

NamingOrder::NamingOrder(QList<NamingElement> elements)
    : m_elements(std::move(elements))
{
}

void NamingOrder::setEnabled(const QString &id, bool enabled)
{
    const qsizetype index = indexOf(id);
    if (index >= 0 && id != NamingElement::stemId) {
        m_elements[index].isEnabled = enabled;
    }
}

bool NamingOrder::move(const QString &draggedId, const QString &targetId)
{
    const qsizetype from = indexOf(draggedId);
    const qsizetype to = indexOf(targetId);
    if (from < 0 || to < 0 || from == to) {
        return false;
    }
    m_elements.move(from, to);
    return true;
}

QList<NamingElement> NamingOrder::confirmed() const
{
    QList<NamingElement> elements = m_elements;
    const QString version = StemFileNames::trimmedBlanks(m_customVersionText);
    const qsizetype index = indexOf(NamingElement::versionId);
    if (!version.isEmpty() && index >= 0) {
        elements[index].token = version;
    }
    return elements;
}

qsizetype NamingOrder::indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].id == id) {
            return i;
        }
    }
    return -1;
}

} // namespace qv
