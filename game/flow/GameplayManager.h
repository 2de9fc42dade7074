#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace sneaky {

class EndGameManager;
class HardLevelManager;
class ItemInitManager;
class ResultSummaryManager;
class InteractionManager;
class SupportingCharacterManager;
class TimeScoreManager;
class UIGameplayManager;

/// The gameplay scene's directory and the component that starts the game: on its first frame it
/// raises OnGameStart. Its object carries the tag "GameplayManager" and one end-of-game manager.
class GameplayManager : public engine::Component {
public:
    engine::Ref<sneaky::SupportingCharacterManager> SupportingCharacterManager;
    /// Chooses which pickable object the paw acts on.
    engine::Ref<sneaky::InteractionManager> InteractionManager;
    /// The difficulty ramp, read by the cat and the teacher.
    engine::Ref<sneaky::HardLevelManager> HardLevelManager;
    /// The gameplay screens.
    engine::Ref<UIGameplayManager> UIManager;
    /// The time score, read by the result step and the best-score title.
    engine::Ref<sneaky::TimeScoreManager> TimeScoreManager;
    /// Applies the equipped item looks at game start.
    engine::Ref<sneaky::ItemInitManager> ItemInitManager;
    /// The money reward; a completed rewarded ad pays through it.
    engine::Ref<sneaky::ResultSummaryManager> ResultSummaryManager;
    /// The end-of-game manager on this object; looked up when created.
    engine::Ref<sneaky::EndGameManager> EndGameManager;
    /// The detection marker, shown where the teacher saw food.
    engine::Ref<engine::GameObject> DetectedShowing;

    /// The coordinator of the scene, found by its object's tag "GameplayManager", for a
    /// component (`asking`) whose own reference was not set in scene data.
    static engine::Ref<GameplayManager> FindByTag(const engine::Component& asking);

protected:
    /// Registers in the game manager when no live coordinator is registered; finds the
    /// end-of-game manager; subscribes GameStart.
    void OnCreate() override;
    /// Starts the game: raises OnGameStart.
    void Start() override;
    void OnDestroy() override;

private:
    /// OnGameStart: the player may move the paw, and the banner ad is hidden.
    void GameStart();
};

}  // namespace sneaky
