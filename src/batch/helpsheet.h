#pragma once

#include "app/uploadresult.h"
#include "ui/palette.h"

#include <QString>

#include <optional>

namespace qv {

// The help sheet's diagnostics section: idle, uploading, or showing the
// outcome of the send this sheet started. Every sheet starts idle.
class HelpSheet {
public:
    enum class State { idle, uploading, result };

    struct ResultLine {
        // Success, warning or error.
        ColorRole role;
        QString text;
    };

    State state() const { return m_state; }
    // Drops any earlier result line.
    void sendStarted();
    // The outcome this sheet's own send reported.
    void sendEnded(const UploadResult &result);

    // Shown only in the result state.
    std::optional<ResultLine> resultLine() const;
    static ResultLine lineFor(const UploadResult &result);

private:
    State m_state = State::idle;
    std::optional<UploadResult> m_result;
};

} // namespace qv
