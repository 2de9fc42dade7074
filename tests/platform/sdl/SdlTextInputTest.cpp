/*
 * Feeds hand-built SDL events to the text input and checks what ends up in a focused input field,
 * then checks the font coverage on its own. No window or event queue takes part: each event goes
 * straight to the handler with the world whose focus decides the receiver. Both tests read the
 * same real font, so the expected strings depend on which characters it has.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/Canvas.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "platform/sdl/FontCoverage.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlTextInput.h"
#include "tests/support/TestWorld.h"

namespace {

SDL_Event Typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is never written, so the text stays terminated;
    // longer text is cut by bytes, perhaps inside a character.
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
    // Declared before the text input, so it is destroyed after it.
    const platform::sdl::SdlLibraries sdl(0);
    platform::sdl::SdlTextInput typing(SNEAKY_FONT_FILE);

    EXPECT_FALSE(typing.Handle(Typed("x"), world));
    world.Ui().Focus(&field);
    EXPECT_TRUE(typing.Handle(Typed("Lê"), world));
    EXPECT_TRUE(typing.Handle(Typed("o"), world));
    EXPECT_TRUE(typing.Handle(Key(SDLK_BACKSPACE), world));
    // A letter's key press is not taken: letters arrive as text events, and taking both would
    // enter them twice.
    EXPECT_FALSE(typing.Handle(Key(SDLK_a), world));
    EXPECT_EQ(field.Value(), "Lê");

    // The font has no cupcake and no Chinese: the field refuses them rather than show empty boxes.
    EXPECT_TRUE(typing.Handle(Typed("\u732B"), world));
    // True although the cupcake is dropped: the event was the field's, and "a" and "b" still go
    // in.
    EXPECT_TRUE(typing.Handle(Typed("a\U0001F9C1b"), world));
    EXPECT_EQ(field.Value(), "Lêab");
}

TEST(SdlFontCoverage, WhatTheFontLacksIsDroppedOrShownAsAReplacement) {
    const platform::sdl::SdlLibraries sdl(0);
    const platform::sdl::FontCoverage font(SNEAKY_FONT_FILE);
    // Replacement is one mark per character, so two missing ones give two. The stray byte 0xFF is
    // not valid UTF-8 and vanishes from both results.
    const struct {
        const char* Text;
        const char* Drawable;
        const char* Replaced;
    } cases[] = {
        {"Mimi", "Mimi", "Mimi"},
        {"Lê Văn", "Lê Văn", "Lê Văn"},
        {"cat \U0001F9C1!", "cat !", "cat \uFFFD!"},
        {"\u732B\u732B", "", "\uFFFD\uFFFD"},
        {"a\xFF" "b", "ab", "ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(font.Drawable(c.Text), c.Drawable) << c.Text;
        EXPECT_EQ(font.Replaced(c.Text), c.Replaced) << c.Text;
    }
    // With no font to judge by, text comes back unchanged.
    const platform::sdl::FontCoverage missing("no-such-font.ttf");
    EXPECT_EQ(missing.Replaced("cat \U0001F9C1"), "cat \U0001F9C1");
}

}  // namespace
