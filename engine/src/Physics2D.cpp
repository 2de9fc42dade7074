#include "engine/Physics2D.h"

namespace engine {

struct Physics2D::State {
    Vector2 Gravity{0.0f, -9.81f};
    long long Steps = 0;
};

Physics2D::Physics2D(World&) : _state(std::make_unique<State>()) {
}
Physics2D::~Physics2D() = default;
void Physics2D::Simulate(float) {
}
Vector2 Physics2D::Gravity() const {
    return _state->Gravity;
}
void Physics2D::SetGravity(Vector2 gravity) {
    _state->Gravity = gravity;
}
long long Physics2D::StepCount() const {
    return _state->Steps;
}
void Physics2D::Add(Rigidbody2D&) {
}
void Physics2D::Remove(Rigidbody2D&) {
}
void Physics2D::Add(Collider2D&) {
}
void Physics2D::Remove(Collider2D&) {
}

}  // namespace engine
