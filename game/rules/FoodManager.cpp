/*
 * Records each watched object's starting position once, then every frame moves any that has
 * dropped below the limit back there. The two lists are matched by index, so the food must be set
 * before this component is created.
 */
#include "game/rules/FoodManager.h"

namespace sneaky {

void FoodManager::SetWatchedFood(std::vector<engine::Ref<engine::GameObject>> foods,
                                 float heightLimit) {
    _foods = std::move(foods);
    _heightLimit = heightLimit;
}

void FoodManager::OnCreate() {
    for (const auto& food : _foods) {
        _foodsDefaultPosition.push_back(food->GetTransform().Position().XY());
    }
}

void FoodManager::Update() {
    for (std::size_t i = 0; i < _foods.size(); ++i) {
        engine::Transform& food = _foods[i]->GetTransform();
        if (food.Position().y < _heightLimit) {
            const engine::Vector2 start = _foodsDefaultPosition[i];
            food.SetPosition({start.x, start.y, 0.0f});
        }
    }
}

}  // namespace sneaky
