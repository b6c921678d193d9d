#pragma once

namespace qv {

// A wait that honours cancellation ended because its run was cancelled. The
// batch records it like any failure that is not a BounceError.
struct Cancelled {
    friend bool operator==(const Cancelled &, const Cancelled &) = default;
};

} // namespace qv
