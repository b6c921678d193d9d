#include "batch/helpsheet.h"

namespace qv {

void HelpSheet::sendStarted()
{
    m_state = State::uploading;
    m_result.reset();
}

void HelpSheet::sendEnded(const UploadResult &result)
{
    m_state = State::result;
    m_result = result;
}

std::optional<HelpSheet::ResultLine> HelpSheet::resultLine() const
{
    if (m_state != State::result || !m_result) {
        return std::nullopt;
    }
    return lineFor(*m_result);
}

HelpSheet::ResultLine HelpSheet::lineFor(const UploadResult &result)
{
    switch (result.kind()) {
    case UploadResult::Kind::uploaded:
        return {ColorRole::success, QStringLiteral("Uploaded: ") + result.text()};
    case UploadResult::Kind::savedToDesktop:
        return {ColorRole::warning,
                QStringLiteral("Saved to Desktop — send us the file manually: ") + result.text()};
    case UploadResult::Kind::failed:
        break;
    }
    return {ColorRole::error, QStringLiteral("Failed: ") + result.text()};
}

} // namespace qv
