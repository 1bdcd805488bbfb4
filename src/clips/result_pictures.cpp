/*
 * Builds three looping pictures out of clips and moves their parts by a single count of played
 * frames. The constructors add the parts from back to front, and pose() works out positions,
 * turns, scales and alphas afresh from that count, so rounding errors never pile up and rewinding
 * is just posing at 0. An Illustration drives one such picture: while showing, it raises its own
 * frame number, which sets its alpha, and steps the animation. While hidden it goes back to frame
 * 1, where the animation is rewound.
 */
#include "clips/result_pictures.h"

#include "platform/services.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace clips {

namespace {

/// How far a repeating motion has come, from 0 up to 1. The head start is a part of its period.
double phase(int played, int period, double headStart = 0)
{
    // The cast keeps the division from losing its fraction, and fmod drops the whole turns: 450
    // frames of a 300 frame period with a head start of 0.38 give 1.88, so 0.88.
    return std::fmod(double(played) / period + headStart, 1);
}

/// Swings between -1 and 1.
double wave(int played, int period, double headStart = 0)
{
    return std::sin(2 * std::numbers::pi * phase(played, period, headStart));
}

/// The alpha of something that appears at the start of its way and vanishes at the end.
double fadeAtEnds(double way)
{
    constexpr double fadingPart = 0.15;
    // Full from 0.15 to 0.85 of the way; at 0.06 the alpha is 0.4.
    return std::min(1.0, std::min(way, 1 - way) / fadingPart);
}

/// Art that keeps its shape, and is therefore drawn only once.
Ptr<Art> addStill(Clip& parent, const QString& name, QPointF position = {})
{
    auto art = parent.add<Art>(name.toStdString(), position, "art/results/" + name + ".svg");
    art->setCached(true);
    return art;
}

/// Art that turns and grows about a pivot, which is given in the art's own coordinates.
Ptr<Clip> addPivoted(Clip& parent, const QString& name, QPointF position, QPointF pivot)
{
    auto holder = parent.add(name.toStdString(), position);
    // Moving the art back by its pivot puts the pivot on the holder's origin, about which it turns
    // and scales. So the position says where the pivot lies, not the art's corner: the euro, at
    // (56, 170) with pivot (34, 34), has its corner at (22, 136).
    holder->add<Art>("art", -pivot, "art/results/" + name + ".svg");
    return holder;
}

Ptr<Clip> addDot(Clip& parent, double radius, QColor color)
{
    const auto dot = parent.add<Shape>("dot");
    dot->drawCircle({}, radius, color);
    return dot;
}

/// Where each snowflake starts; it sinks behind the house.
constexpr QPointF flakeStarts[] = {{26, 92},  {226, 74}, {56, 42}, {168, 16},
                                   {238, 98}, {104, 12}, {36, 66}, {150, 6}};

} // namespace

WarmHouseAnimation::WarmHouseAnimation()
{
    addStill(*this, "winter");
    for (std::size_t flake = 0; flake < std::size(flakeStarts); ++flake)
        m_flakes.push_back(addDot(*this, flake % 2 == 0 ? 3 : 2.4, theme::white));
    addStill(*this, "warm_house");
    m_ball = addDot(*this, 3.5, theme::white);
    m_lamp = add("lamp", {130, 61});
    m_glow = addPivoted(*m_lamp, "glow", {0, 42}, {28, 28});
    addPivoted(*m_lamp, "lamp", {}, {10, 0});
}

void WarmHouseAnimation::pose(int played)
{
    constexpr double snowfall = 60;
    for (std::size_t flake = 0; flake < m_flakes.size(); ++flake) {
        // The eight flakes get the phases 0, 0.38, 0.76, 0.14, 0.52, 0.9, 0.28 and 0.66, so no two
        // fall together. The jump back to the start isn't seen, as the alpha is 0 at both ends.
        const double headStart = 0.38 * double(flake);
        const double way = phase(played, 300, headStart);
        m_flakes[flake]->setPosition(flakeStarts[flake] +
                                     QPointF(3 * wave(played, 150, headStart), snowfall * way));
        m_flakes[flake]->setAlpha(fadeAtEnds(way));
    }
    m_lamp->setRotation(6 * wave(played, 220));
    m_glow->setScale(0.95 + 0.08 * wave(played, 150));
    // A ball game is on.
    m_ball->setPosition({164 + 17 * wave(played, 330), 161 - 12 * std::abs(wave(played, 110))});
}

CoinsAnimation::CoinsAnimation()
{
    constexpr double ground = 204;
    constexpr double coinHeight = 13;
    constexpr int droppedOnEach = 3;
    constexpr struct {
        double x;
        int coins;
    } stacks[] = {{74, 5}, {126, 7}, {178, 10}};

    addStill(*this, "savings");
    for (const auto& [x, coins] : stacks) {
        for (int level = 1; level <= coins; ++level) {
            // Gives 1, 0 and -1 in turn for levels 1, 2 and 3, so the stacks look piled by hand.
            const double untidiness = level * 2 % 3 - 1;
            const auto coin = addStill(*this, "coin_edge", {x + untidiness, ground - level * coinHeight});
            // The top three drop; in a stack of 5 these are levels 3 to 5. Their resting height is
            // noted here because pose() moves them away from it.
            if (level > coins - droppedOnEach)
                m_coins.push_back({coin, coin->y()});
        }
    }
    m_euro = addPivoted(*this, "coin_face", {56, ground - 34}, {34, 34});
    for (const QPointF position : {QPointF(84, 50), QPointF(182, 34), QPointF(236, 140)})
        m_sparkles.push_back(addPivoted(*this, "sparkle", position, {10, 10}));
}

void CoinsAnimation::pose(int played)
{
    constexpr int loop = 600;
    constexpr double framesApart = 22;
    constexpr double fallFrames = 26;
    constexpr double fadeFrames = 30;
    constexpr double fallHeight = 34;

    const int frame = played % loop;
    const double remaining = std::min(1.0, (loop - frame) / fadeFrames);
    for (std::size_t turn = 0; turn < m_coins.size(); ++turn) {
        // Each coin starts 22 frames after the one before and falls for 26, so the ninth starts at
        // frame 176 and lies still from 202.
        const double fallen = std::clamp((frame - framesApart * double(turn)) / fallFrames, 0.0, 1.0);
        m_coins[turn].clip->setY(m_coins[turn].restingY - fallHeight * (1 - fallen * fallen));
        // A coin is opaque halfway down, and all fade over the last 30 frames, so the restart from
        // above at alpha 0 isn't seen as a jump.
        m_coins[turn].clip->setAlpha(std::min(2 * fallen, remaining));
    }
    const double rocking = wave(played, 240);
    m_euro->setRotation(8 * rocking);
    // A rim of radius 34 turned by 8 degrees rolls 34 * 0.14, about 4.7, so the radius, the angle
    // and this reach must change together.
    m_euro->setX(56 + 4.7 * rocking); // as far as its rim rolls
    for (std::size_t sparkle = 0; sparkle < m_sparkles.size(); ++sparkle)
        m_sparkles[sparkle]->setScale(0.7 + 0.3 * wave(played, 120, 0.33 * double(sparkle)));
}

_01_co2_anim_MC_co2_350::_01_co2_anim_MC_co2_350()
{
    constexpr int roadMarks = 5;

    addStill(*this, "sky");
    m_cloud = addStill(*this, "cloud", {0, 48});
    addStill(*this, "country_road");
    m_trees = {addPivoted(*this, "slim_tree", {112, 156}, {20, 96}),
               addPivoted(*this, "round_tree", {62, 172}, {40, 116}),
               addPivoted(*this, "round_tree", {214, 170}, {40, 116})};
    m_trees.back()->setScale(0.7);
    for (int mark = 0; mark < roadMarks; ++mark)
        m_roadMarks.push_back(add<Box>("road_mark", {0, 203}, QSizeF(22, 4), BoxStyle{theme::white, 2}));
    m_carBody = addStill(*this, "car", {92, 0});
    for (const double x : {116, 172})
        m_wheels.push_back(addPivoted(*this, "car_wheel", {x, 187}, {11, 11}));
}

void _01_co2_anim_MC_co2_350::pose(int played)
{
    constexpr int loop = 160;

    m_cloud->setX(136 + 12 * wave(played, 4 * loop));
    for (std::size_t tree = 0; tree < m_trees.size(); ++tree)
        m_trees[tree]->setRotation(2 * wave(played, loop, 0.2 * double(tree)));
    for (std::size_t mark = 0; mark < m_roadMarks.size(); ++mark) {
        // The five marks are a fifth of the way apart, which is 42 of the 210, and each takes 320
        // frames across.
        const double way = phase(played, 2 * loop, double(mark) / double(m_roadMarks.size()));
        m_roadMarks[mark]->setX(224 - 210 * way);
        m_roadMarks[mark]->setAlpha(fadeAtEnds(way));
    }
    m_carBody->setY(145 + 0.8 * wave(played, loop / 2));
    for (const auto& wheel : m_wheels)
        wheel->setRotation(540 * phase(played, loop));

    // It stands on its first frame before it has played.
    if ((played + 1) % loop == 0)
        dispatch(koniec);
}

namespace {
// Both the cap of the frame number and the divisor of the alpha, so the fade ends at exactly 1.
constexpr int restingFrame = 15;
}

Illustration::Illustration(Ptr<Animation> animation) : animacja(std::move(animation))
{
    animacja->setName("animacja");
    addChild(animacja);
    Illustration::frameChanged();
    platform::everyFrame(this, &Illustration::enterFrame);
}

void Illustration::enterFrame()
{
    if (!showing()) {
        setFrame(1);
        return;
    }
    setFrame(std::min(frame() + 1, restingFrame));
    animacja->nextFrame();
}

void Illustration::frameChanged()
{
    setAlpha(double(frame()) / restingFrame);
    if (frame() == 1)
        animacja->rewind();
    else if (frame() == restingFrame)
        animacja->listen(koniec, this, &Illustration::konice_anim);
}

} // namespace clips
