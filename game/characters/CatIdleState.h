#pragma once

#include "game/characters/CatBaseState.h"

namespace sneaky {

/// The cat sits still; only the meters run.
class CatIdleState : public CatBaseState {
public:
    using CatBaseState::CatBaseState;

    /// Clears the eating, drinking and open-mouth poses.
    void EnterState() override;
};

}  // namespace sneaky
