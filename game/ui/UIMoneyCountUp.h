#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace sneaky {

/// The end panel's money as it is revealed: the label counts up from 0 to the amount it holds,
/// over `_countSeconds` of real time, with the coin sound. Whoever writes the label meanwhile
/// (a rewarded ad's bonus) wins: the count stops and leaves their amount.
class UIMoneyCountUp : public engine::Component {
public:
    engine::Ref<engine::Text> _text;
    float _countSeconds = 0.6f;

    bool IsCounting() const { return _counting; }

protected:
    /// Shown: counting starts from 0; the coin sound waits for the next per-frame step, so that a
    /// label only passing through shown (while its panel is set up) stays silent.
    void OnEnable() override;
    void OnDisable() override;
    /// The coin sound of the reveal, then one step of the count.
    void Update() override;

private:
    void Show(std::int64_t amount);

    bool _revealDue = false;
    bool _counting = false;
    std::int64_t _target = 0;
    float _elapsed = 0.0f;
    std::string _written;
};

}  // namespace sneaky
