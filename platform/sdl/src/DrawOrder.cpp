/*
 * Turns the world's active, enabled components into a back-to-front list of draw items.
 * InDrawingOrder asks AsDrawItem about each component, which answers with an item and its sorting
 * order or with nothing, and then sorts what is left by that order. Particles have no order to
 * read directly, so theirs is looked up through the transform tree.
 */
#include "DrawOrder.h"

#include <algorithm>
#include <optional>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace platform::sdl {

namespace {

// The walk starts at the particles' own transform, so a sprite on the same object wins over one on
// a parent. Nothing here checks whether that sprite is enabled.
int ParticleSortingOrder(const engine::ParticleSystem& particles) {
    for (const engine::Transform* at = &particles.GetTransform(); at; at = at->Parent()) {
        if (const auto* sprite = at->Owner().GetComponent<engine::SpriteRenderer>()) {
            return sprite->SortingOrder;
        }
    }
    return 0;
}

std::optional<DrawItem> AsDrawItem(const engine::Component& component) {
    // Tested before the types, so that an Image or Text under a canvas is not listed here as well.
    if (component.GetGameObject().GetComponent<engine::RectTransform>()) {
        return std::nullopt;  // a canvas widget: drawn with its canvas
    }
    if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&component)) {
        return DrawItem{sprite->SortingOrder, sprite};
    }
    if (const auto* image = dynamic_cast<const engine::Image*>(&component)) {
        return DrawItem{image->SortingOrder, image};
    }
    if (const auto* text = dynamic_cast<const engine::Text*>(&component)) {
        return DrawItem{text->SortingOrder, text};
    }
    if (const auto* slider = dynamic_cast<const engine::Slider*>(&component)) {
        return DrawItem{kSliderSortingOrder, slider};
    }
    if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(&component)) {
        return DrawItem{ParticleSortingOrder(*particles), particles};
    }
    return std::nullopt;
}

}  // namespace

// The world lists components by object creation order, then by their order on the object; a
// stable sort keeps that order within each sorting order.
std::vector<DrawItem> InDrawingOrder(engine::World& world) {
    std::vector<DrawItem> items;
    for (const engine::Component* component : world.FindObjectsOfType<engine::Component>()) {
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        if (auto item = AsDrawItem(*component)) {
            items.push_back(*item);
        }
    }
    // Orders 90, 0, 90 listed as A, B, C come out as B, A, C; an unstable sort could swap A and C
    // between frames.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.SortingOrder < b.SortingOrder;
    });
    return items;
}

}  // namespace platform::sdl
