// Whole programs in a real window: start-up, memory and idling.

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <utility>

namespace {

struct Probed {
    double secondsToFirstFrame = 0;
    QByteArrayList figures;
};

Probed runProbed(benchmark::State& state, const char* program, const char* mode)
{
    const QTemporaryDir home;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", WINDOW_PROBE);
    environment.insert("WINDOW_PROBE", mode);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("XDG_CONFIG_HOME", home.path());

    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    process.waitForReadyRead();
    Probed probed{double(timer.nsecsElapsed()) / 1e9};

    process.waitForFinished();
    probed.figures = process.readAll().trimmed().split('\n').last().split(' ');
    if (probed.figures.size() != 2)
        state.SkipWithError("the program showed no window");
    return probed;
}

void start(benchmark::State& state, const char* program)
{
    for ([[maybe_unused]] auto _ : state) {
        const Probed probed = runProbed(state, program, "start");
        state.SetIterationTime(probed.secondsToFirstFrame);
        state.counters["MiB"] = probed.figures.value(0).toDouble() / 1024;
    }
}

void idle(benchmark::State& state)
{
    for ([[maybe_unused]] auto _ : state) {
        const Probed probed = runProbed(state, APPLICATION, "idle");
        state.counters["percent"] = probed.figures.value(0).toDouble();
        state.counters["repaints"] = probed.figures.value(1).toDouble();
    }
}

constexpr int starts = 15;

/// The bare window and the program start in turn, so that the machine's speed drifting during the run weighs
/// on the floor and the figure alike; fifteen starts of one and then of the other would set a slow spell
/// against a quick one.
[[maybe_unused]] const bool startsInTurn = [] {
    for (int each = 0; each < starts; ++each) {
        for (const auto& [name, program] :
             {std::pair{"start/bare", BARE_WINDOW}, {"start/application", APPLICATION}})
            benchmark::RegisterBenchmark(name, start, program)->UseManualTime()->Iterations(1);
    }
    return true;
}();

} // namespace

BENCHMARK(idle)->Iterations(1)->Repetitions(1);
