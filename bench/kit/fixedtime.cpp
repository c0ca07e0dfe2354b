// The benchmarks' calendar: time() answers one fixed second for the whole run.
//
// Several of the game's generators seed themselves from the calendar (a customer's own, the
// engine's default generator); with the benchmark's seeds and its frame step that is the only
// thing left that differs from one run to the next, so the busy day would not be the same day
// twice. Defined in the benchmark programs, this time() replaces the C library's for the game's
// code linked into them. Durations in the benchmarks come from steady clocks, never from it.
#include <ctime>

namespace
{

// 2024-01-01 00:00:00 UTC.
const std::time_t BENCH_CALENDAR_SECOND = 1704067200;

} // namespace

extern "C" std::time_t time(std::time_t* pnTime) noexcept
{
    if (pnTime)
        *pnTime = BENCH_CALENDAR_SECOND;
    return BENCH_CALENDAR_SECOND;
}
