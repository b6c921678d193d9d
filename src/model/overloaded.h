#pragma once

namespace qv {

// One visitor for std::visit made of several lambdas, one per alternative.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

} // namespace qv
