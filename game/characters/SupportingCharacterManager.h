#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/characters/SupportingCharacter.h"

namespace sneaky {

/// The classmates of the scene, switched together between chattering and silence.
class SupportingCharacterManager : public engine::Component {
public:
    void ChangeAllCharactersToNoisyAnimation();
    void ChangeAllCharactersToSilenceAnimation();

protected:
    /// Collects the classmates: active objects tagged "Supporting Character", in the order found.
    void OnCreate() override;
    /// Makes the whole class chatter once, whatever the creation order.
    void Start() override;

private:
    std::vector<engine::Ref<SupportingCharacter>> _characters;
};

}  // namespace sneaky
