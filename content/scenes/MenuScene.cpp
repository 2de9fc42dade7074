#include "content/scenes/MenuScene.h"

#include <string>

#include "content/scenes/AdsObject.h"
#include "content/scenes/CanvasParts.h"
#include "content/scenes/HighScoresObject.h"
#include "content/scenes/ManagersObject.h"
#include "content/scenes/ShopPanel.h"
#include "content/scenes/classroom/Palette.h"
#include "engine/Camera.h"
#include "engine/InputField.h"
#include "game/leaderboard/DisplayHighscores.h"
#include "game/ui/ButtonBehavior.h"
#include "game/ui/UIBestScoreTextUpdate.h"
#include "game/ui/UIMenuManager.h"
#include "game/ui/UIMoneyTextUpdate.h"
#include "game/ui/UIPlayerNameTextUpdate.h"

namespace content {

namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The classroom's scale: 720 canvas units show 10 world units.
constexpr float kCanvasPerUnit = 72.0f;
constexpr engine::Vector2 kMenuButtonSize{360.0f, 70.0f};
constexpr float kButtonFont = 32.0f;
constexpr int kScoreboardRows = 10;

struct MainPanel {
    engine::GameObject* Panel = nullptr;
    engine::Button* Story = nullptr;
    engine::Button* Ranking = nullptr;
    engine::Button* Scoreboard = nullptr;
    engine::Button* Shop = nullptr;
};

struct NamePanel {
    engine::GameObject* Panel = nullptr;
    engine::InputField* Field = nullptr;
    engine::Button* Confirm = nullptr;
};

struct ScoreboardPanel {
    engine::GameObject* Panel = nullptr;
    sneaky::DisplayHighscores* Rows = nullptr;
};

void BuildCamera(engine::World& world) {
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
}

// A caption over a value that a label component keeps up to date.
template <class Update>
void BuildValue(engine::World& world, engine::GameObject& card, const char* name, float y,
                const char* caption) {
    MakeLabel(world, std::string(name) + "Caption", card, {kTopLeft, {16.0f, y}, {140.0f, 40.0f}},
              caption, 26.0f, palette::kInk)
        .Alignment = engine::TextAlignment::Left;
    auto& value = MakeLabel(world, std::string(name) + "Label", card,
                            {kTopLeft, {150.0f, y}, {272.0f, 40.0f}}, "", 24.0f, palette::kInk);
    value.Alignment = engine::TextAlignment::Left;
    auto& update = value.GetGameObject().AddComponent<Update>();
    update._text = value;
}

// The player's name, best time and money on a card at the bottom left, clear of the banner below
// and the buttons beside it.
void BuildPlayerLabels(engine::World& world, engine::GameObject& panel) {
    engine::GameObject& card =
        MakeBox(world, "PlayerCard", panel, {kBottomLeft, {24.0f, 72.0f}, {430.0f, 150.0f}},
                palette::kPaper);
    BuildValue<sneaky::UIPlayerNameTextUpdate>(world, card, "Name", -12.0f, "Name");
    BuildValue<sneaky::UIBestScoreTextUpdate>(world, card, "BestScore", -56.0f, "Best time");
    BuildValue<sneaky::UIMoneyTextUpdate>(world, card, "Money", -100.0f, "Money");
}

engine::GameObject& BuildPicture(engine::World& world, const char* name, engine::GameObject& parent,
                                 const Place& place) {
    engine::GameObject& object = MakeWidget(world, name, parent, place);
    auto& image = object.AddComponent<engine::Image>();
    image.Sprite = std::make_shared<engine::Sprite>(
        engine::Sprite{name, {place.Size.x / kCanvasPerUnit, place.Size.y / kCanvasPerUnit}});
    image.Color = kWhite;
    return object;
}

// The game's own classroom behind the menu, with the cat at its desk beside its snacks, drawn
// at the classroom's scale. It stays while panels come and go.
void BuildMenuArt(engine::World& world, engine::GameObject& canvas) {
    engine::GameObject& art = MakeFullWidget(world, "MenuArt", canvas);
    BuildPicture(world, "classroom_wall", art, {kCentre, {}, {1280.0f, 720.0f}});
    BuildPicture(world, "cat_idle", art, {kBottomRight, {-70.0f, 100.0f}, {187.0f, 187.0f}});
    BuildPicture(world, "desk", art, {kBottom, {}, {1280.0f, 187.0f}});
    BuildPicture(world, "cake_coconut_tray", art,
                 {kBottomRight, {-300.0f, 180.0f}, {158.0f, 43.0f}});
    BuildPicture(world, "tea_milk_cup", art, {kBottomRight, {-24.0f, 180.0f}, {50.0f, 72.0f}});
}

MainPanel BuildMainPanel(engine::World& world, engine::GameObject& canvas) {
    MainPanel main;
    main.Panel = &MakeFullWidget(world, "MainPanel", canvas);
    MakeLabel(world, "MenuTitle", *main.Panel, {kTop, {0.0f, -60.0f}, {900.0f, 110.0f}},
              "Sneaky Snack", 96.0f, palette::kInk);
    const auto button = [&](const char* name, float y, const char* text) {
        return &MakeButton(world, name, *main.Panel, {kTop, {0.0f, y}, kMenuButtonSize}, text,
                           kButtonFont);
    };
    BuildPlayerLabels(world, *main.Panel);
    main.Story = button("StartStoryMode", -220.0f, "Story");
    main.Ranking = button("OpenInputNamePanel", -310.0f, "Ranking");
    main.Scoreboard = button("OpenScoreboardPanelButton", -400.0f, "Scoreboard");
    main.Shop = button("OpenShopPanel", -490.0f, "Shop");
    return main;
}

// A box on a backdrop that takes the presses, with a title and a close button in its corner.
engine::GameObject& BuildDialog(engine::World& world, engine::GameObject& canvas,
                                const std::string& name, engine::Vector2 size,
                                const std::string& title, engine::GameObject& backTo) {
    engine::GameObject& panel = MakeModalPanel(world, name, canvas, palette::kBackdrop);
    engine::GameObject& box =
        MakeBox(world, name + "Box", panel, {kCentre, {}, size}, palette::kPaper);
    MakeLabel(world, name + "Title", box, {kTop, {0.0f, -20.0f}, {size.x - 200.0f, 56.0f}}, title,
              44.0f, palette::kInk);
    engine::Button& close = MakeButton(
        world, "Close" + name, box, {kTopRight, {-16.0f, -16.0f}, {130.0f, 56.0f}}, "Close", 28.0f);
    auto& behaviour = close.GetGameObject().AddComponent<sneaky::ButtonBehavior>();
    close.OnClick(behaviour, &sneaky::ButtonBehavior::ClosePanelButton, backTo);
    return panel;
}

engine::GameObject& BoxOf(engine::GameObject& dialog) {
    return dialog.GetTransform().Children().front()->Owner();
}

NamePanel BuildNamePanel(engine::World& world, engine::GameObject& canvas,
                         engine::GameObject& backTo) {
    NamePanel name;
    name.Panel =
        &BuildDialog(world, canvas, "InputNamePanel", {720.0f, 360.0f}, "Your name", backTo);
    engine::GameObject& box = BoxOf(*name.Panel);
    MakeLabel(world, "InputNameHint", box, {kTop, {0.0f, -92.0f}, {660.0f, 36.0f}},
              "The world ranking shows it beside your best time", 26.0f, palette::kInk);
    name.Field = &MakeWidget(world, "NameField", box, {kTop, {0.0f, -150.0f}, {560.0f, 64.0f}})
                      .AddComponent<engine::InputField>();
    name.Field->Placeholder = "Type a name";
    name.Field->CharacterLimit = 20;
    name.Confirm = &MakeButton(world, "StartRankingMode", box,
                               {kBottom, {0.0f, 32.0f}, kMenuButtonSize}, "Play", kButtonFont);
    return name;
}

ScoreboardPanel BuildScoreboardPanel(engine::World& world, const ContentData& data,
                                     engine::GameObject& canvas, engine::GameObject& backTo) {
    ScoreboardPanel board;
    board.Panel =
        &BuildDialog(world, canvas, "ScoreboardPanel", {760.0f, 660.0f}, "World top ten", backTo);
    engine::GameObject& box = BoxOf(*board.Panel);
    board.Rows = &box.AddComponent<sneaky::DisplayHighscores>();
    board.Rows->SetTopTen(data.TopTen);
    for (int row = 0; row < kScoreboardRows; ++row) {
        const std::string number = std::to_string(row + 1);
        const float y = -100.0f - 52.0f * static_cast<float>(row);
        auto& name =
            MakeLabel(world, "ScoreName" + number, box, {kTopLeft, {48.0f, y}, {460.0f, 46.0f}},
                      number + ". ", 30.0f, palette::kInk);
        name.Alignment = engine::TextAlignment::Left;
        auto& score =
            MakeLabel(world, "ScoreValue" + number, box, {kTopRight, {-48.0f, y}, {200.0f, 46.0f}},
                      "", 30.0f, palette::kInk);
        score.Alignment = engine::TextAlignment::Right;
        board.Rows->rNames.push_back(name);
        board.Rows->rScores.push_back(score);
    }
    return board;
}

// Each mode button sets the mode before starting it: the gameplay scene reads the mode.
void BindMainButtons(sneaky::UIMenuManager& menu, const MainPanel& main,
                     engine::GameObject& shopPanel) {
    main.Story->OnClick(menu, &sneaky::UIMenuManager::SetGameStateToStoryMode);
    main.Story->OnClick(menu, &sneaky::UIMenuManager::StartStoryMode);
    main.Ranking->OnClick(menu, &sneaky::UIMenuManager::SetGameStateToRankMode);
    main.Ranking->OnClick(menu, &sneaky::UIMenuManager::OpenInputNamePanel);
    main.Scoreboard->OnClick(menu, &sneaky::UIMenuManager::OpenScoreboardPanelButton);
    main.Shop->OnClick(menu, &sneaky::UIMenuManager::OpenPanelButton, shopPanel);
}

}  // namespace

void BuildMenuScene(engine::World& world, const ContentData& data) {
    BuildManagersObject(world, data);
    BuildAdsObject(world, data);
    BuildHighScoresObject(world, data);
    BuildCamera(world);
    engine::GameObject& canvas = MakeCanvas(world, "Canvas");
    BuildMenuArt(world, canvas);
    const MainPanel main = BuildMainPanel(world, canvas);
    const NamePanel name = BuildNamePanel(world, canvas, *main.Panel);
    const ScoreboardPanel board = BuildScoreboardPanel(world, data, canvas, *main.Panel);
    engine::GameObject& shop =
        BuildDialog(world, canvas, "ShopPanel", {1000.0f, 660.0f}, "Shop", *main.Panel);
    BuildShopPanel(world, data, BoxOf(shop));

    auto& menu = canvas.AddComponent<sneaky::UIMenuManager>();
    menu._dontShowInFirstLoad = {name.Panel, board.Panel, &shop};
    menu._panels = {main.Panel, name.Panel, board.Panel, &shop};
    menu.ScoreboardPanel = board.Panel;
    menu.InputNamePanel = name.Panel;
    menu.NameField = *name.Field;
    menu._displayHighscores = *board.Rows;
    BindMainButtons(menu, main, shop);
    for (engine::GameObject* dialog : {name.Panel, board.Panel, &shop}) {
        AddPanelTransition(canvas, *dialog);
    }
    name.Confirm->OnClick(menu, &sneaky::UIMenuManager::StartRankingMode);
}

}  // namespace content
