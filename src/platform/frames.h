#pragma once

#include "platform/clip.h"

namespace platform {

/// A clip with numbered frames, counted from 1. A child that has been given frames shows on those only;
/// the other children show on all of them.
class Frames : public Clip {
public:
    int frame() const { return m_frame; }
    void setFrame(int frame);

    /// Returns the child, so that the call can stand in a member's initialiser.
    template <class T>
    Ptr<T> onFrames(std::vector<int> frames, Ptr<T> child)
    {
        m_scheduled.push_back({child, std::move(frames)});
        showScheduled(m_scheduled.back());
        return child;
    }

protected:
    virtual void frameChanged() {}

private:
    struct Scheduled {
        Ptr<Clip> child;
        std::vector<int> frames;
    };

    void showScheduled(const Scheduled& scheduled) const;

    int m_frame = 1;
    std::vector<Scheduled> m_scheduled;
};

} // namespace platform
