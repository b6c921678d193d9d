#pragma once

#include <ctime>

namespace qv::bench {

// CPU seconds the calling thread has used so far.
inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// CPU spent inside the calls it times: the simulator's share of a run, which
// the benchmark takes off the thread's total to leave Quaverlay's own.
class CpuMeter {
public:
    // Only the outermost of nested calls counts, so nothing is counted twice.
    template <typename Function>
    auto time(Function function)
    {
        struct Scope {
            CpuMeter &meter;
            double start = meter.m_depth++ == 0 ? threadCpuSeconds() : -1;
            ~Scope()
            {
                if (--meter.m_depth == 0) {
                    meter.m_seconds += threadCpuSeconds() - start;
                }
            }
        } scope{*this};
        return function();
    }

    double seconds() const { return m_seconds; }

private:
    double m_seconds = 0;
    int m_depth = 0;
};

} // namespace qv::bench
