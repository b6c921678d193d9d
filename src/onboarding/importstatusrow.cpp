#include "onboarding/importstatusrow.h"

#include "automation/importstate.h"

namespace qv {

ImportStatusRow ImportStatusRow::of(const ImportState &state)
{
    switch (state.kind()) {
    case ImportState::Kind::importing:
        return {true, Mark::importing, QStringLiteral("Importing tracks from Logic…"), ColorRole::secondary};
    case ImportState::Kind::success:
        return {true, Mark::success, QString::number(state.tracks().size()) + QStringLiteral(" tracks found"),
                ColorRole::primary};
    case ImportState::Kind::failure:
        return {true, Mark::failure, QStringLiteral("Track import failed — is Logic open with a project?"),
                ColorRole::secondary};
    case ImportState::Kind::idle:
        break;
    }
    return {};
}

} // namespace qv
