#pragma once

#include <QTemporaryDir>

namespace qv::test {

// Points HOME and the XDG folders, the runtime one too, at a fresh temporary
// folder, so no test touches the real user's files. Lives as long as the test
// binary.
class ThrowAwayHome {
public:
    ThrowAwayHome();
    bool isValid() const { return m_home.isValid(); }

private:
    QTemporaryDir m_home;
};

} // namespace qv::test
