#pragma once

#include <QJsonDocument>
#include <QJsonObject>

#include <concepts>
#include <ostream>

// Failures print the model's values (whatever stores itself as JSON) as that
// JSON. Every test file gets this through the build, so every binary prints
// them alike, and one below the model needs none of the model for it.
namespace qv {

template <typename Value>
concept StoredAsJson = requires(const Value &value) {
    { value.toJson() } -> std::convertible_to<QJsonObject>;
};

template <StoredAsJson Value>
void PrintTo(const Value &value, std::ostream *out)
{
    *out << QJsonDocument(value.toJson()).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace qv
