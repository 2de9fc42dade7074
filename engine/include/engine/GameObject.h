#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/TypeAnswer.h"

namespace engine {

class World;

/// A named, tagged scene object with a transform and the components it owns.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& GetWorld() const { return _world; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    /// Tags compare exactly: case and spaces count.
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _active; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Shows or hides the object and its children, running enable or disable steps.
    void SetActive(bool active);

    /// True when this object's root survives scene loads.
    bool IsPersistent() const;

    /// Adds a component. During a scene build or a spawn its creation step waits for the end of
    /// the construction; otherwise it runs at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->_hooks = Component::HooksOf<T>();
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    /// The first live component of kind T, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = As<T>(*component); match && match->IsLive()) {
                return match;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Transform;

    // dynamic_cast, without its walk of the class tree (comparing names) for a component whose
    // type is already known to be a T or not: lookups run many times a frame.
    template <class T>
    static T* As(Component& component) {
        if constexpr (std::is_base_of_v<T, Component>) {
            return &component;
        } else {
            const std::type_info& type = typeid(component);
            if (type == typeid(T)) {
                return static_cast<T*>(&component);
            }
            const bool isKind = AnswerForType(
                component, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
            return isKind ? dynamic_cast<T*>(&component) : nullptr;
        }
    }
    friend class World;

    void Attach(std::unique_ptr<Component> component);
    // Works ActiveInHierarchy out again after this object's flag or parent changed; descendants
    // follow only when this object's answer changed, since theirs depends on nothing else.
    void RefreshActiveInHierarchy();

    World& _world;
    std::string _name;
    std::string _tag = "Untagged";
    bool _active = true;
    // Kept rather than walked up to the root: every frame step asks it of every component.
    bool _activeInHierarchy = true;
    bool _persistent = false;
    bool _tornDown = false;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

inline bool Component::IsActiveAndEnabled() const {
    return _created && _enabled && IsLive() && _gameObject->ActiveInHierarchy();
}

}  // namespace engine
