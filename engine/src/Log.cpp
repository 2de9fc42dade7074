/*
 * Forwards text to the current world's log.
 */
#include "engine/Log.h"

#include "engine/World.h"

namespace engine {

void Log(std::string text) {
    World::Current().Log(std::move(text));
}

}  // namespace engine
