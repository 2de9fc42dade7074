#include "game/flow/DontDestroyOnLoad.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace sneaky {

namespace {

// Fixed two decimals with a point, whatever the process locale is.
std::string TwoDecimals(float value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string DontDestroyOnLoad::MakeObjectID(std::string_view name, engine::Vector3 position) {
    return std::string(name) + "(" + TwoDecimals(position.x) + ", " + TwoDecimals(position.y) +
           ", " + TwoDecimals(position.z) + ")";
}

void DontDestroyOnLoad::OnCreate() {
    ObjectID = MakeObjectID(GetGameObject().Name(), GetTransform().Position());
    for (const DontDestroyOnLoad* other : GetWorld().FindObjectsOfType<DontDestroyOnLoad>()) {
        if (other != this && other->ObjectID == ObjectID) {
            GetWorld().Destroy(GetGameObject());
            break;
        }
    }
    GetWorld().MarkPersistent(GetGameObject());
}

}  // namespace sneaky
