#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace sneaky {

/// Keeps its scene object alive across scene loads. Objects are told apart by ObjectID (name and
/// position); a later copy with an equal ObjectID removes itself.
class DontDestroyOnLoad : public engine::Component {
public:
    /// Set when created: the identity of the scene object across scenes.
    std::string ObjectID;

    /// The object's name followed by "(x, y, z)", each with two decimals.
    static std::string MakeObjectID(std::string_view name, engine::Vector3 position);

protected:
    /// Sets ObjectID, removes this object if an equal one already lives, marks it persistent.
    void OnCreate() override;
};

}  // namespace sneaky
