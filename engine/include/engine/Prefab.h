#pragma once

#include <functional>
#include <utility>

namespace engine {

class GameObject;
class World;

/// A template object: a builder that makes one fresh copy of it (objects, components and their
/// data) each time it is instantiated. Copies share nothing with each other.
class Prefab {
public:
    using Builder = std::function<GameObject&(World&)>;

    Prefab() = default;
    explicit Prefab(Builder builder) : _builder(std::move(builder)) {}

    explicit operator bool() const { return static_cast<bool>(_builder); }
    /// Builds one copy; World::Instantiate wraps this so the copy's creation steps run after it.
    GameObject& Build(World& world) const { return _builder(world); }

private:
    Builder _builder;
};

}  // namespace engine
