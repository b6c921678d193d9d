#pragma once

#include <QFont>
#include <QString>

#include <gtest/gtest.h>

namespace qv::test {

// Whether the shown text is the written one with only invisible direction
// controls added, and, laid out on one line the way a label draws it, shows
// the written text's pieces from left to right in their written order. A
// piece is a run of words (letters with their marks and joiners, and the
// spaces and apostrophes between them) or any other character alone: a digit,
// a separator, a punctuation mark, a direction control.
// Each line of a text of several lines is checked on its own.
testing::AssertionResult showsInWrittenOrder(const QString &shown, const QString &written, const QFont &font = QFont());

} // namespace qv::test
