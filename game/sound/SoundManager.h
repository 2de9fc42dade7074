#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/sound/SFXType.h"
#include "game/sound/SoundEffect.h"

namespace sneaky {

/// Plays every typed sound of the game. Several entries may share a kind; only the first of them
/// in list order is ever used. Lives as long as the game manager.
class SoundManager : public engine::Component {
public:
    std::vector<SoundEffect> SoundEffects;

    /// Starts the first entry of `type`; nothing if there is none.
    void PlaySound(SFXType type);
    /// Stops the first entry of `type`; nothing if there is none.
    void StopPlaySound(SFXType type);

private:
    SoundEffect* FirstOf(SFXType type);
};

}  // namespace sneaky
