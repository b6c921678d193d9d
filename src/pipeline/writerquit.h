#pragma once

#include <QString>

#include <optional>

namespace qv {

// Logic quit before it finished the bounced file: the part it wrote, if the
// watcher had found one.
struct WriterQuit {
    std::optional<QString> partialPath;

    friend bool operator==(const WriterQuit &, const WriterQuit &) = default;
};

} // namespace qv
