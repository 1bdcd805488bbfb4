// Runs the measurements, holds each against its floor, and fails when one is above its limit.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

/// Keeps every repetition's time in ms and its counters, as "<benchmark> <unit>".
class Collector final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Repetitions also make the library report aggregates such as the mean, which would
            // skew the median taken here.
            if (run.run_type != Run::RT_Iteration)
                continue;
            // `function_name` leaves out suffixes such as "/real_time", so it matches the names in
            // `figures`.
            const std::string name = run.run_name.function_name;
            // A failed run stores no value, so a benchmark that fails every time has a NaN median
            // and misses its limit.
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", name.c_str(), run.error_message.c_str());
                continue;
            }
            // The accumulated time is in seconds over all iterations: 0.3 s over 150 iterations is
            // stored as 2 ms.
            m_values[name + " ms"].push_back(1000 * run.real_accumulated_time / double(run.iterations));
            for (const auto& [unit, counter] : run.counters)
                m_values[name + ' ' + unit].push_back(counter);
        }
    }

    /// NaN for what was not measured.
    double median(const std::string& name, const std::string& unit)
    {
        auto& values = m_values[name + ' ' + unit];
        std::ranges::sort(values);
        // Seven values give the fourth smallest; an even count gives the upper of the two middle
        // ones.
        return values.empty() ? NAN : values[values.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> m_values;
};

struct Figure {
    const char* title;
    const char* measured;
    const char* floor;
    const char* unit;
    double limit; ///< Times the floor.
};

// Names and units must match the collected keys exactly, or the ratio is NaN and counts as a miss.
// The floor for an open photo's memory is its bare pixels: 3000 x 4000 x 4 bytes is 45.8 MiB, so
// 1.25 allows about 57.2 MiB.
constexpr Figure figures[] = {
    {"start to first painted frame", "start/application", "start/bare", "ms", 1.5},
    {"peak memory at the start screen", "start/application", "start/bare", "MiB", 1.75},
    {"frame while panning a photo", "panning", "drawingPhoto", "ms", 1.5},
    {"frame while dragging a point", "draggingPoint", "drawingPhoto", "ms", 1.5},
    {"frame while dragging a corner", "draggingCorner", "drawingPhoto", "ms", 1.5},
    {"frame while spinning a wheel", "spinningWheel", "drawingPhoto", "ms", 1},
    {"frame while scrolling 200 walls", "scrollingWalls/many", "scrollingWalls/few", "ms", 1.5},
    {"memory added by an open photo", "openingPhoto", "drawingPhoto", "MiB", 1.25},
    {"first frame of the camera", "openingCamera", "drawingPhoto", "ms", 3.5},
};

// The line printed for idling spells this limit out, so the two have to change together.
constexpr double busiestIdling = 1; // percent of a core

bool verdict(bool withinLimit)
{
    std::puts(withinLimit ? "ok" : "MISSED");
    return withinLimit;
}

} // namespace

int main(int argc, char** argv)
{
    // Interleaving spreads whatever else the machine is doing over figures and floors alike.
    std::string defaults[] = {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=7",
                              "--benchmark_min_time=0.3"};
    // The defaults go in right after the program's name, ahead of the caller's options, which are
    // parsed later and so win. The vector points into the strings of `defaults`, which must
    // outlive it.
    std::vector<char*> arguments(argv, argv + argc);
    for (std::string& option : defaults)
        arguments.insert(arguments.begin() + 1, option.data());
    int count = int(arguments.size());
    // Removes the options it recognises and lowers `count`, so that Qt gets the rest.
    benchmark::Initialize(&count, arguments.data());

    // Has to come before QApplication, which picks its platform when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(count, arguments.data());
    Collector results;
    benchmark::RunSpecifiedBenchmarks(&results);

    bool passed = true;
    for (const auto& [title, measured, floor, unit, limit] : figures) {
        const double value = results.median(measured, unit);
        const double least = results.median(floor, unit);
        std::printf("%-32s %7.2f %-3s  floor %7.2f %-3s  %5.2f x  limit %4.2f x  ", title, value, unit, least,
                    unit, value / least, limit);
        // `&=` calls `verdict` even after a miss, so each printed line gets its ending.
        passed &= verdict(value / least <= limit);
    }
    const double load = results.median("idle", "percent");
    const double repaints = results.median("idle", "repaints");
    std::printf("%-32s %7.2f %% of a core, %.0f repaints     limit 1 %%, none  ", "idle on the walls screen",
                load, repaints);
    passed &= verdict(load < busiestIdling && repaints == 0);
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
