#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/Canvas.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "platform/sdl/SdlTextInput.h"
#include "tests/support/TestWorld.h"

namespace {

SDL_Event Typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

// Typing reaches the focused field only; other keys and typing without a focus are not its.
TEST(SdlTextInputEvents, TypedTextAndBackspaceGoToTheFocusedField) {
    sneaky::testing::TestWorld test;
    engine::World& world = test.World();
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& object = world.CreateObject("NameField", &canvas.GetTransform());
    object.AddComponent<engine::RectTransform>();
    auto& field = object.AddComponent<engine::InputField>();
    platform::sdl::SdlTextInput typing;

    EXPECT_FALSE(typing.Handle(Typed("x"), world));
    world.Ui().Focus(&field);
    EXPECT_TRUE(typing.Handle(Typed("Lê"), world));
    EXPECT_TRUE(typing.Handle(Typed("o"), world));
    EXPECT_TRUE(typing.Handle(Key(SDLK_BACKSPACE), world));
    EXPECT_FALSE(typing.Handle(Key(SDLK_a), world));
    EXPECT_EQ(field.Value(), "Lê");
}

}  // namespace
