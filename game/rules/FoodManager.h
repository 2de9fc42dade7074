#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace sneaky {

/// Puts food that fell off the desk (below a height limit) back where it started.
class FoodManager : public engine::Component {
public:
    /// The watched food objects and the height below which they count as fallen.
    void SetWatchedFood(std::vector<engine::Ref<engine::GameObject>> foods, float heightLimit);

protected:
    /// Remembers where each watched object starts.
    void OnCreate() override;
    /// Puts back every watched object below the height limit.
    void Update() override;

private:
    float _heightLimit = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> _foods;
    std::vector<engine::Vector2> _foodsDefaultPosition;
};

}  // namespace sneaky
