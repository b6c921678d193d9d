#pragma once

#include <QString>

namespace qv::test {

// Takes away the right to create files in a folder for as long as it lives,
// for root too, whom the mode bits do not stop: root gets the folder marked
// immutable, anyone else gets its write bits cleared.
class UnwritableFolder {
public:
    explicit UnwritableFolder(QString path);
    ~UnwritableFolder();

    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;

    // False where neither works (a file system without the immutable mark).
    bool holds() const;

private:
    // Sets or clears the mark or the bits; true when the call was taken.
    bool lock(bool locked) const;

    QString m_path;
    bool m_locked = false;
};

} // namespace qv::test
