#pragma once

// Shared by the benchmarks that print the best and median of their runs and
// their ratios against a floor.

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace benchtimes {

// The best and the median of the times (at least one).
inline std::pair<double, double> BestAndMedian(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

// Whether a ratio against a floor is wanted to stay at most or at least at
// its figure: at most for times, at least for speeds.
enum class Wanted { AtMost, AtLeast };

// A note to print after a ratio that misses its wanted figure, else "".
inline const char *Missed(double ratio, double wanted, Wanted which = Wanted::AtMost)
{
    const bool missed = which == Wanted::AtMost ? ratio > wanted : ratio < wanted;
    return missed ? "  MISSED: not the wanted ratio" : "";
}

// Prints a ratio of times against a floor with the most that is wanted of
// it, saying so when the ratio is above that.
inline void PrintRatio(const char *label, double ratio, double wanted)
{
    std::printf("  %s %6.2f (at most %.2f wanted)%s\n", label, ratio, wanted, Missed(ratio, wanted));
}

} // namespace benchtimes
