#include "ui/palette.h"

#include <QPalette>

#include <benchmark/benchmark.h>

namespace {

// A light and a dark palette, as the platform gives them.
QPalette platformPalette(bool dark)
{
    QPalette palette = dark ? QPalette(QColor(0x3A, 0x3A, 0x3A), QColor(0x1E, 0x1E, 0x1E))
                            : QPalette(QColor(0xEF, 0xEF, 0xEF), QColor(0xEF, 0xEF, 0xEF));
    palette.setColor(QPalette::Highlight, dark ? QColor(0x0A, 0x84, 0xFF) : QColor(0x30, 0x8C, 0xC6));
    return palette;
}

// A role's colour as paint events ask for it: again and again, in the palette in use.
void paletteColor(benchmark::State &state)
{
    const auto role = qv::ColorRole(state.range(0));
    const QPalette palette = platformPalette(state.range(1) != 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::Palette::color(role, palette));
    }
}

} // namespace

BENCHMARK(paletteColor)
    ->ArgNames({"role", "dark"})
    ->ArgsProduct({{int(qv::ColorRole::primary), int(qv::ColorRole::secondary), int(qv::ColorRole::tertiary),
                    int(qv::ColorRole::accentText), int(qv::ColorRole::warning)},
                   {0, 1}});
