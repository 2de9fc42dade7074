#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/flow/EndGameType.h"

namespace sneaky {

class GameplayManager;

/// The title above the best score on the end panel: it tells a new best score from an old one.
class UIBestScoreShowing : public engine::Component {
public:
    engine::Ref<engine::Text> _title;
    /// The scene's coordinator, whose time score is compared.
    engine::Ref<GameplayManager> _gameplayManager;

    /// OnEndGameUI: the title says whether this game beat the best score that stood before it.
    void UpdateBestScoreTitle(EndGameType endType);
    /// The game beat the best score that stood before it (known once the title is chosen).
    bool IsNewBest() const { return _isNewBest; }

protected:
    /// Keeps the saved best score now, before this game's result can replace it; subscribes.
    void OnCreate() override;
    void OnDestroy() override;

private:
    float _bestScoreBeforeGame = 0.0f;
    bool _isNewBest = false;
};

}  // namespace sneaky
