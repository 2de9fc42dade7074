#pragma once

namespace sneaky {

class Dog;

/// A phase of the teacher's cycle. The base does nothing; it is also the neutral state the
/// machine starts from.
class DogBaseState {
public:
    explicit DogBaseState(sneaky::Dog& dog) : Dog(dog) {}
    virtual ~DogBaseState() = default;

    sneaky::Dog& Dog;

    virtual void EnterState() {}
    virtual void ExitState() {}
    virtual void UpdateState() {}

protected:
    /// The teaching and facing countdowns' pace this frame: the ramp's decrement × its factor.
    float DifficultyRate() const;
    float FrameTime() const;
};

}  // namespace sneaky
