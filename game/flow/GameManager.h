#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "game/flow/EndGameType.h"
#include "game/flow/GameState.h"
#include "game/rules/DOMoneyConvertedRateByTimeScore.h"

namespace sneaky {

class GameplayManager;
class PlayerDataManager;
class SceneChangeManager;
class SoundManager;

/// The run-wide hub: the mode of play, the application-wide managers, the current gameplay
/// scene's coordinator and the three game events. The first one created wins; copies brought
/// by later scenes destroy their own object.
class GameManager : public engine::Component {
public:
    /// The live game manager; empty until the first one is created.
    static engine::Ref<GameManager>& Instance();

    sneaky::GameState GameState = sneaky::GameState::StoryMode;
    engine::Ref<sneaky::PlayerDataManager> PlayerDataManager;
    engine::Ref<sneaky::SoundManager> SoundManager;
    engine::Ref<sneaky::SceneChangeManager> SceneChangeManager;
    /// Money per second of time score, by mode.
    DOMoneyConvertedRateByTimeScore MoneyConvertedRateByTimeScore;
    /// The current gameplay scene's coordinator; after that scene is unloaded it still names the
    /// destroyed one, which counts as no live coordinator.
    engine::Ref<sneaky::GameplayManager> GameplayManager;

    /// A game starts (raised once per gameplay scene load).
    engine::Event<> OnGameStart;
    /// A rule ended the game, with the cause.
    engine::Event<EndGameType> OnEndGame;
    /// The end-of-game screens may be shown, with the cause.
    engine::Event<EndGameType> OnEndGameUI;

protected:
    /// Registers as Instance, or removes this copy's object when one is already live.
    void OnCreate() override;
    /// Asks for the frame-rate target.
    void Start() override;
};

}  // namespace sneaky
