#pragma once

#include "clips/parts/parts.h"

/// The moving pictures of the results page.
namespace clips {

/// Sent by an animation each time it reaches the last frame of its loop.
inline constexpr std::string_view koniec = "koniec";

/// A picture of 260 by 240 whose pose follows from the time for which it has played. It has no clock of
/// its own: its illustration plays it.
class Animation : public Clip {
public:
    void nextFrame() { pose(++m_played); }
    void rewind() { pose(m_played = 0); }

protected:
    virtual void pose(int played) = 0;

private:
    int m_played = 0;
};

/// A warm house in the snow, with a swinging bulb and a television.
class WarmHouseAnimation final : public Animation {
public:
    WarmHouseAnimation();

private:
    void pose(int played) override;

    std::vector<Ptr<Clip>> m_flakes;
    Ptr<Clip> m_lamp;
    Ptr<Clip> m_glow;
    Ptr<Clip> m_ball;
};

/// Coins dropping onto rising stacks.
class CoinsAnimation final : public Animation {
public:
    CoinsAnimation();

private:
    struct DroppingCoin {
        Ptr<Clip> clip;
        double restingY;
    };

    void pose(int played) override;

    std::vector<DroppingCoin> m_coins; ///< In the order in which they drop.
    std::vector<Ptr<Clip>> m_sparkles;
    Ptr<Clip> m_euro;
};

/// A car on a road past swaying trees, in a loop of 160 frames.
class _01_co2_anim_MC_co2_350 final : public Animation {
public:
    _01_co2_anim_MC_co2_350();

private:
    void pose(int played) override;

    std::vector<Ptr<Clip>> m_trees;
    std::vector<Ptr<Clip>> m_roadMarks;
    std::vector<Ptr<Clip>> m_wheels;
    Ptr<Clip> m_cloud;
    Ptr<Clip> m_carBody;
};

/// The art of one category: it fades in over 15 frames and stops there, while its animation plays on.
/// Nothing moves while it is not showing, and it starts afresh when it shows again.
class Illustration : public Frames {
public:
    /// Where the rows of the two everyday equivalents begin, each with its icon.
    static constexpr QPointF firstRow{8, 262};
    static constexpr QPointF secondRow{8, 346};
    static constexpr double iconSize = 72;

    const Ptr<Animation> animacja;

protected:
    explicit Illustration(Ptr<Animation> animation);

private:
    void enterFrame();
    void frameChanged() override;
    void konice_anim() {}
};

class energy_saving_energy_277 final : public Illustration {
public:
    energy_saving_energy_277() : Illustration(std::make_shared<WarmHouseAnimation>()) {}

    const Ptr<Clip> mc_zarowka_liczba_lat =
        add<IconDisc>("mc_zarowka_liczba_lat", firstRow, "bulb", iconSize);
    const Ptr<Clip> mc_tv_liczba_lat = add<IconDisc>("mc_tv_liczba_lat", secondRow, "television", iconSize);
};

class energy_saving_money_286 final : public Illustration {
public:
    energy_saving_money_286() : Illustration(std::make_shared<CoinsAnimation>()) {}
};

class co2_saving_co2_347 final : public Illustration {
public:
    co2_saving_co2_347() : Illustration(std::make_shared<_01_co2_anim_MC_co2_350>()) {}

    const Ptr<Clip> mc_drzewa_liczba = add<IconDisc>("mc_drzewa_liczba", firstRow, "tree", iconSize);
    const Ptr<Clip> mc_samochod = add<IconDisc>("mc_samochod", secondRow, "car", iconSize);
};

} // namespace clips
