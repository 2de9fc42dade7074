/*
 * Animates a number already written in a label. Enabling reads the target from the text, each
 * Update writes a growing share of it, and the last text written is kept so that a different one
 * in the label is recognised as someone else's and left alone.
 */
#include "game/ui/UIMoneyCountUp.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/NumberFormat.h"
#include "engine/World.h"
#include "game/flow/GameManager.h"
#include "game/sound/SoundManager.h"

namespace sneaky {

namespace {

// The whole text has to be a number: "120" gives 120, while "120 coins" or an empty text gives
// nothing and no count starts.
std::optional<std::int64_t> AmountIn(const std::string& text) {
    std::int64_t amount = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return amount;
}

}  // namespace

// Counting starts from 0 at once, so the amount never shows before its count.
void UIMoneyCountUp::OnEnable() {
    const auto amount = AmountIn(_text->Value);
    _revealDue = true;
    _counting = amount && *amount > 0;
    if (_counting) {
        _target = *amount;
        _elapsed = 0.0f;
        Show(0);
    }
}

// A label only passing through shown gets its amount back.
void UIMoneyCountUp::OnDisable() {
    _revealDue = false;
    if (_counting && _text && _text->Value == _written) {
        Show(_target);
    }
    _counting = false;
}

void UIMoneyCountUp::Update() {
    if (std::exchange(_revealDue, false)) {
        GameManager::Instance()->SoundManager->PlaySound(SFXType::coin);
    }
    if (!_counting) {
        return;
    }
    if (_text->Value != _written) {
        _counting = false;
        return;
    }
    _elapsed += GetWorld().GetTime().UnscaledDeltaTime();
    // A duration of zero or less finishes in one step, without the division.
    const float f = _countSeconds > 0.0f ? std::min(1.0f, _elapsed / _countSeconds) : 1.0f;
    // Fast at first, slowing down onto the amount.
    const float eased = 1.0f - (1.0f - f) * (1.0f - f);
    // With a target of 100, halfway through the time f is 0.5, eased is 0.75 and the label says
    // 75.
    Show(std::llround(static_cast<double>(_target) * eased));
    _counting = f < 1.0f;
}

void UIMoneyCountUp::Show(std::int64_t amount) {
    _written = engine::FormatNumber(amount);
    _text->Value = _written;
}

}  // namespace sneaky
