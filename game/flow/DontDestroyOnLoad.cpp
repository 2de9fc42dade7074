/*
 * Marks its object persistent, and destroys it when another component already carries the same
 * name-and-position identity.
 */
#include "game/flow/DontDestroyOnLoad.h"

#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/World.h"

namespace sneaky {

std::string DontDestroyOnLoad::MakeObjectID(std::string_view name, engine::Vector3 position) {
    return std::string(name) + "(" + engine::FixedText(position.x, 2) + ", " +
           engine::FixedText(position.y, 2) + ", " + engine::FixedText(position.z, 2) + ")";
}

void DontDestroyOnLoad::OnCreate() {
    ObjectID = MakeObjectID(GetGameObject().Name(), GetTransform().Position());
    for (const DontDestroyOnLoad* other : GetWorld().FindObjectsOfType<DontDestroyOnLoad>()) {
        // A component whose OnCreate has not run still has an empty ObjectID and cannot match, so
        // the later of two equals goes.
        if (other != this && other->ObjectID == ObjectID) {
            GetWorld().Destroy(GetGameObject());
            break;
        }
    }
    GetWorld().MarkPersistent(GetGameObject());
}

}  // namespace sneaky
