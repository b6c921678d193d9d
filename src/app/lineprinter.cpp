#include "app/lineprinter.h"

#include <cstdio>

namespace qv {

LinePrinter standardOutput()
{
    return [](const QString &line) {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        std::fflush(stdout);
    };
}

} // namespace qv
