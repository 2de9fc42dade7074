/*
 * Keeps the world's physics in step with the collider's state: added on enable, removed on
 * disable, forgotten on destruction.
 */
#include "engine/Collider2D.h"

#include "engine/Physics2D.h"
#include "engine/World.h"

namespace engine {

void Collider2D::OnEnable() {
    GetWorld().Physics().Add(*this);
}

void Collider2D::OnDisable() {
    GetWorld().Physics().Remove(*this);
}

void Collider2D::OnDestroy() {
    GetWorld().Physics().Forget(*this);
}

}  // namespace engine
