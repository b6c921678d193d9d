#pragma once

#include <QString>

namespace qv {

// The outcome of one diagnostic upload.
class UploadResult {
public:
    enum class Kind {
        // The report reached the backend; text() names it there.
        uploaded,
        // Both uploads failed; text() is the report's absolute path on the Desktop.
        savedToDesktop,
        // Nothing worked; text() says why the storage upload failed, or, with
        // no backend to send to, why the Desktop took no file.
        failed,
    };

    static UploadResult uploaded(QString filename) { return {Kind::uploaded, std::move(filename)}; }
    static UploadResult savedToDesktop(QString path) { return {Kind::savedToDesktop, std::move(path)}; }
    static UploadResult failed(QString reason) { return {Kind::failed, std::move(reason)}; }

    Kind kind() const { return m_kind; }
    const QString &text() const { return m_text; }

    friend bool operator==(const UploadResult &, const UploadResult &) = default;

private:
    UploadResult(Kind kind, QString text)
        : m_kind(kind)
        , m_text(std::move(text))
    {
    }

    Kind m_kind;
    QString m_text;
};

} // namespace qv
