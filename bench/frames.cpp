// Real frames of the real shell in a 768 x 1024 window: the pointer moves, the clock ticks, and what has
// changed is painted.

#include "app/kalkulator/sciany/sciany.h"
#include "support/photo_driver.h"

#include <QPainter>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <numbers>

using namespace support;

namespace {

constexpr QSize window(768, 1024);
constexpr QSize photoSize(3000, 4000); // upright, so that it fills the window
constexpr int outlinePoints = 20;
constexpr double mebibyte = 1 << 20;

QPointF onEllipse(QSizeF radii, double turns)
{
    const double angle = 2 * std::numbers::pi * turns;
    return {radii.width() * std::cos(angle), radii.height() * std::sin(angle)};
}

/// Presses there and circles with the pointer, one frame to an iteration.
void dragAround(benchmark::State& state, Driver& user, const Place& start, QSizeF radii)
{
    constexpr int framesPerTurn = 61;
    user.press(start);
    user.repainted();
    int frames = 0;
    int paintedFrames = 0;
    for ([[maybe_unused]] auto _ : state) {
        user.moveTo(start.position + onEllipse(radii, double(++frames) / framesPerTurn) -
                    onEllipse(radii, 0));
        user.frames();
        paintedFrames += user.repainted().isEmpty() ? 0 : 1;
    }
    // A drag that has missed its target would pass for a very fast one.
    if (paintedFrames < frames * 3 / 4)
        state.SkipWithError("the drag moves nothing");
}

struct OpenPhoto : PhotoDriver {
    OpenPhoto() : PhotoDriver("bl_en", window)
    {
        openTool();
        choosePhoto(photoFile(photoSize));
    }

    void drawLargeOutline()
    {
        acceptStep();
        QPolygonF outline;
        for (int point = 0; point < outlinePoints; ++point)
            outline << QPointF(1700, 1900) + onEllipse({1000, 1200}, double(point) / outlinePoints);
        drawOutline(outline);
    }
};

double residentMebibytes()
{
    malloc_trim(0);
    double allPages = 0;
    double residentPages = 0;
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * double(sysconf(_SC_PAGESIZE)) / mebibyte;
}

void drawingPhoto(benchmark::State& state)
{
    QImage photo(photoSize, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    QImage surface(window, QImage::Format_RGB32);
    for ([[maybe_unused]] auto _ : state) {
        QPainter painter(&surface);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(surface.rect(), photo);
    }
    state.counters["MiB"] = double(photo.sizeInBytes()) / mebibyte;
}

void panning(benchmark::State& state)
{
    OpenPhoto user;
    user.drawLargeOutline();
    dragAround(state, user, user.atPixel({1700, 1900}), {10, 10});
}

void draggingPoint(benchmark::State& state)
{
    OpenPhoto user;
    user.drawLargeOutline();
    dragAround(state, user, "vertex#3", {60, 60});
}

void draggingCorner(benchmark::State& state)
{
    OpenPhoto user;
    dragAround(state, user, "mc_punkty_sterujace/D", {-60, 20});
}

void spinningWheel(benchmark::State& state)
{
    AppDriver user("bl_en", window);
    user.addWall("100");
    user.goToParameters();
    dragAround(state, user, "sel_grubosci", {0, 125});
}

void scrollingWalls(benchmark::State& state, int count)
{
    AppDriver user("bl_en", window);
    user.addWall("12.5");
    user.wallsScreen()->ustaw_dane_arr(app::lista_scian(count, user.walls().front()));
    user.wheel("wall_row", -5);
    dragAround(state, user, {300, 450}, {0, 200});
}

void openingPhoto(benchmark::State& state)
{
    for ([[maybe_unused]] auto _ : state) {
        PhotoDriver user("bl_en", window);
        const QString file = user.photoFile(photoSize);
        user.openTool();
        user.repainted();
        const double before = residentMebibytes();
        user.choosePhoto(file);
        user.repainted();
        state.counters["MiB"] = residentMebibytes() - before;
    }
}

/// From the tap on the camera button to the painted frame of the camera screen with the first picture. The
/// camera is the tests' double, so the loading of the cameras' module, once in a run, is not in it.
void openingCamera(benchmark::State& state)
{
    QImage picture(QSize(1136, 640), QImage::Format_RGB32);
    picture.fill(Qt::gray);
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        PhotoDriver user("bl_en", window);
        const auto camera = user.cameras->plugIn({"webcam", platform::CameraInfo::Position::Back});
        user.openTool();
        user.repainted();
        state.ResumeTiming();
        user.tap("bt_aparat");
        if (!camera->running()) {
            state.SkipWithError("the camera did not start");
            break;
        }
        camera->send(picture);
        user.repainted();
    }
}

} // namespace

BENCHMARK(drawingPhoto)->UseRealTime();
BENCHMARK(panning)->UseRealTime();
BENCHMARK(draggingPoint)->UseRealTime();
BENCHMARK(draggingCorner)->UseRealTime();
BENCHMARK(spinningWheel)->UseRealTime();
BENCHMARK_CAPTURE(scrollingWalls, few, 20)->UseRealTime();
BENCHMARK_CAPTURE(scrollingWalls, many, 200)->UseRealTime();
BENCHMARK(openingPhoto)->Iterations(1);
BENCHMARK(openingCamera)->UseRealTime()->Iterations(20);
