/*
 * Plays a timed sticker animation whose scale is worked out from the elapsed time. Enabling only
 * marks it due; the next Update asks whether the score is a new best and starts it, and later ones
 * move it through its phases.
 */
#include "game/ui/UINewBestEffect.h"

#include <cmath>
#include <numbers>

#include "engine/World.h"
#include "game/flow/GameManager.h"
#include "game/sound/SoundManager.h"

namespace sneaky {

namespace {

constexpr float kOvershoot = 1.25f;
constexpr float kPulse = 0.06f;
constexpr float kPulseSeconds = 0.8f;

}  // namespace

void UINewBestEffect::OnCreate() {
    _stickerSize = _sticker->SizeDelta;
    _fontSize = _stickerText->FontSize;
    _sticker->GetGameObject().SetActive(false);
}

void UINewBestEffect::OnEnable() {
    _due = true;
}

void UINewBestEffect::OnDisable() {
    _due = false;
}

void UINewBestEffect::Begin() {
    _due = false;
    _showing = _bestScoreShowing->IsNewBest();
    _sticker->GetGameObject().SetActive(_showing);
    if (!_showing) {
        return;
    }
    _elapsed = 0.0f;
    Size(0.0f);
    GameManager::Instance()->SoundManager->PlaySound(SFXType::newBestScore);
}

// Pops out past its size and back, then breathes, then keeps still.
void UINewBestEffect::Update() {
    if (_due) {
        Begin();
        return;
    }
    if (!_showing) {
        return;
    }
    _elapsed += GetWorld().GetTime().UnscaledDeltaTime();
    if (_elapsed >= _showSeconds) {
        _showing = false;
        // The pulse can be cut mid-swing: the defaults leave it 2.1 s, about 2.6 swings of 0.8 s,
        // so the resting size is set outright.
        Size(1.0f);
        return;
    }
    if (_elapsed < _popSeconds) {
        const float f = _elapsed / _popSeconds;
        // Rises above 1 and settles: f = 0.5 gives about 0.82, 0.8 about 1.03, and 1 gives 1,
        // where the pulse takes over.
        Size(kOvershoot * std::sin(f * std::numbers::pi_v<float> * 0.5f) -
             (kOvershoot - 1.0f) * f * f);
        return;
    }
    const float phase = (_elapsed - _popSeconds) / kPulseSeconds;
    Size(1.0f + kPulse * std::sin(phase * 2.0f * std::numbers::pi_v<float>));
}

void UINewBestEffect::Size(float scale) {
    // Scales from the sizes kept at creation, so repeated calls do not add up.
    _sticker->SizeDelta = {_stickerSize.x * scale, _stickerSize.y * scale};
    _stickerText->FontSize = _fontSize * scale;
}

}  // namespace sneaky
