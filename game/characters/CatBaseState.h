#pragma once

namespace sneaky {

class Cat;

/// A state of the cat. The base runs the meter step every frame and the meter display after all
/// per-frame steps; the derived states begin their own steps with the base's.
class CatBaseState {
public:
    explicit CatBaseState(sneaky::Cat& cat) : Cat(cat) {}
    virtual ~CatBaseState() = default;

    sneaky::Cat& Cat;

    virtual void EnterState() {}
    /// The meter step: warnings from the values before this frame's drain, then the drain, or
    /// the end of the game when a meter is empty.
    virtual void UpdateState();
    /// The meter display: both sliders show their meter as a fraction of its maximum.
    virtual void LateUpdateState();
    virtual void ExitState() {}

protected:
    float FrameTime() const;
};

}  // namespace sneaky
