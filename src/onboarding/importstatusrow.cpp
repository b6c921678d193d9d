#include "onboarding/importstatusrow.h"

#include "automation/importstate.h"

namespace qv {

ImportStatusRow ImportStatusRow::of(const ImportState &state)
{
    switch (state.kind()) {
    case ImportState::Kind::importing:
        return {true, Mark::importing, QStringLiteral("Importing tracks from Logic…"), Palette::Tone::secondary};
    case ImportState::Kind::success:
        return {true, Mark::success, QString::number(state.tracks().size()) + QStringLiteral(" tracks found"),
                Palette::Tone::primary};
    case ImportState::Kind::failure:
        return {true, Mark::failure, QStringLiteral("Track import failed — is Logic open with a project?"),
                Palette::Tone::secondary};
    case ImportState::Kind::idle:
        break;
    }
    return {};
}

} // namespace qv
