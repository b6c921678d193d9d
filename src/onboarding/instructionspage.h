#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace qv {

// What "How Quaverlay works" says: three numbered steps, the first two with a
// tip, and the link to the FAQ. Texts between double asterisks are shown in
// bold; symbols are named after our pictures.
class InstructionsPage {
public:
    struct Tip {
        QString symbol;
        QString title;
        QString text;
    };

    struct Step {
        int number;
        QString symbol;
        QString title;
        QString text;
        std::optional<Tip> tip;
    };

    static inline const QUrl kFaqUrl = QUrl(QStringLiteral("https://quaverlay.example/faq"));

    static QList<Step> steps();
    // Names the FAQ's host.
    static QString faqLinkText();
};

} // namespace qv
