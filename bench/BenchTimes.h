#pragma once

// Shared by the benchmarks that print the best and median of their runs.

#include <algorithm>
#include <utility>
#include <vector>

namespace benchtimes {

// The best and the median of the times (at least one).
inline std::pair<double, double> BestAndMedian(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

} // namespace benchtimes
