#pragma once

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace sneaky {

/// A classmate: chatters (animation and its own sound) or keeps silent.
class SupportingCharacter : public engine::Component {
public:
    /// "isNoisy" on, the chatter starts again from its beginning.
    void NoisyAnimation();
    /// "isNoisy" off, the chatter stops.
    void SilenceAnimation();

protected:
    /// Finds the animation controller and the chatter on the same object.
    void OnCreate() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::AudioSource> _noisySound;
};

}  // namespace sneaky
