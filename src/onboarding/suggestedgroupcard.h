#pragma once

#include "model/stemgroup.h"
#include "ui/tintedcard.h"

namespace qv {

// One suggested stem group, read-only: its name on one line and its tracks on
// at most two, cut short with an ellipsis.
class SuggestedGroupCard : public TintedCard {
    Q_OBJECT

public:
    explicit SuggestedGroupCard(StemGroup group, QWidget *parent = nullptr);

    const StemGroup &group() const { return m_group; }

private:
    StemGroup m_group;
};

} // namespace qv
