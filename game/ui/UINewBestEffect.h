#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Vector2.h"
#include "game/ui/UIBestScoreShowing.h"

namespace sneaky {

/// Celebrates a new best score when the end panel reveals its best-score part: a sticker pops
/// out and pulses for a moment, with the new-best fanfare. The title above the score is left as
/// UIBestScoreShowing writes it. Put it on the revealed part; the sticker is a child of it.
class UINewBestEffect : public engine::Component {
public:
    engine::Ref<UIBestScoreShowing> _bestScoreShowing;
    engine::Ref<engine::RectTransform> _sticker;
    engine::Ref<engine::Text> _stickerText;
    /// Real seconds of the pop, and of the whole show before the sticker keeps still.
    float _popSeconds = 0.3f;
    float _showSeconds = 2.4f;

protected:
    /// Keeps the sticker's size and words' size as drawn at rest, and hides it.
    void OnCreate() override;
    /// Revealed: the effect is decided at the next per-frame step, as its panel may only be
    /// passing through shown while it is set up.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Begin();
    void Size(float scale);

    engine::Vector2 _stickerSize;
    float _fontSize = 0.0f;
    bool _due = false;
    bool _showing = false;
    float _elapsed = 0.0f;
};

}  // namespace sneaky
