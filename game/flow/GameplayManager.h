#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace sneaky {

class EndGameManager;

/// The gameplay scene's directory and the component that starts the game: on its first frame it
/// raises OnGameStart. Its object carries the tag "GameplayManager" and one end-of-game manager.
class GameplayManager : public engine::Component {
public:
    /// The end-of-game manager on this object; looked up when created.
    engine::Ref<sneaky::EndGameManager> EndGameManager;
    /// The detection marker, shown where the teacher saw food.
    engine::Ref<engine::GameObject> DetectedShowing;

protected:
    /// Registers in the game manager when no live coordinator is registered; finds the
    /// end-of-game manager.
    void OnCreate() override;
    /// Starts the game: raises OnGameStart.
    void Start() override;
};

}  // namespace sneaky
