/*
 * Builds the menu scene's object tree: the run-wide objects, a camera, and one canvas with
 * background art, a main panel and three dialogs for the name, the scoreboard and the shop. The
 * helpers return small structs of pointers to the parts that need wiring later. BuildMenuScene
 * then adds a UIMenuManager to the canvas, hands it those parts and binds the clicks to it.
 * Building comes before wiring because a click is bound to a component and sometimes a panel, and
 * both must exist by then. After the build, the components work through the references they were
 * given.
 */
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
#include "game/ui/UICharactersLeftTextUpdate.h"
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
// The board's layout has room for exactly this many: an eleventh row would start at -92 - 44 * 10
// = -532 and run into the own-rank row at -540.
constexpr int kScoreboardRows = 10;
// The height the menu's banner takes at the bottom of the screen.
constexpr float kBannerStrip = 60.0f;
// White with zero alpha, so an ordinary row's box is there but shows nothing until it is given
// another colour.
constexpr engine::Color kBoardRow{1.0f, 1.0f, 1.0f, 0.0f};
// The player's own row on the board: the shop's green for "yours".
constexpr engine::Color kOwnBoardRow{0.84f, 0.95f, 0.8f, 1.0f};

// Non-owning pointers into the scene. BuildMainPanel fills them all, which is why BindMainButtons
// follows them without a null check.
struct MainPanel {
    engine::GameObject* Panel = nullptr;
    engine::Button* Story = nullptr;
    engine::Button* Ranking = nullptr;
    engine::Button* Scoreboard = nullptr;
    engine::Button* Shop = nullptr;
    engine::Button* ChangeName = nullptr;
};

// The parts of the name dialog that the menu manager needs; the hint and the characters-left label
// are wired inside BuildNamePanel and are not passed on.
struct NamePanel {
    engine::GameObject* Panel = nullptr;
    engine::InputField* Field = nullptr;
    engine::Button* Confirm = nullptr;
    engine::GameObject* Warning = nullptr;
};

struct ScoreboardPanel {
    engine::GameObject* Panel = nullptr;
    sneaky::DisplayHighscores* Rows = nullptr;
};

// Sits at z = -10, ten units off the z = 0 plane.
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
    // Left empty on purpose: the text comes from the Update component, which needs a _text field
    // that takes this label.
    auto& value = MakeLabel(world, std::string(name) + "Label", card,
                            {kTopLeft, {150.0f, y}, {272.0f, 40.0f}}, "", 24.0f, palette::kInk);
    value.Alignment = engine::TextAlignment::Left;
    auto& update = value.GetGameObject().AddComponent<Update>();
    update._text = value;
}

// The player's name, best time and money on a card at the bottom left, clear of the banner below
// and the buttons beside it, with the button that changes the name.
engine::Button& BuildPlayerLabels(engine::World& world, engine::GameObject& panel) {
    // The card ends at 24 + 430 = 454, just short of the 360-wide menu buttons, which start at 460
    // on a canvas 1280 wide. Its bottom edge at 72 clears the 60-high banner strip, so widening or
    // lowering it breaks one of the two.
    engine::GameObject& card =
        MakeBox(world, "PlayerCard", panel, {kBottomLeft, {24.0f, 72.0f}, {430.0f, 200.0f}},
                palette::kPaper);
    BuildValue<sneaky::UIPlayerNameTextUpdate>(world, card, "Name", -12.0f, "Name");
    BuildValue<sneaky::UIBestScoreTextUpdate>(world, card, "BestScore", -56.0f, "Best time");
    BuildValue<sneaky::UIMoneyTextUpdate>(world, card, "Money", -100.0f, "Money");
    // Returned instead of bound here, because the UIMenuManager that handles the click is added
    // only after the panels are built.
    return MakeButton(world, "ChangeNameButton", card,
                      {kBottomLeft, {16.0f, 12.0f}, {210.0f, 40.0f}}, "Change name", 22.0f);
}

// Uses one name for both the scene object and its sprite, so the name has to be that of the
// picture to draw.
engine::GameObject& BuildPicture(engine::World& world, const char* name, engine::GameObject& parent,
                                 const Place& place) {
    engine::GameObject& object = MakeWidget(world, name, parent, place);
    auto& image = object.AddComponent<engine::Image>();
    // Sprite sizes are in world units while places are in canvas units, hence the division: a 1280
    // by 720 place gives a sprite of about 17.8 by 10 units, and the cat's 187 gives about 2.6.
    image.Sprite = std::make_shared<engine::Sprite>(
        engine::Sprite{name, {place.Size.x / kCanvasPerUnit, place.Size.y / kCanvasPerUnit}});
    image.Color = kWhite;
    return object;
}

// The game's own classroom behind the menu, with the cat at its desk beside its snacks, drawn
// at the classroom's scale. It stays while panels come and go.
void BuildMenuArt(engine::World& world, engine::GameObject& canvas) {
    engine::GameObject& art = MakeFullWidget(world, "MenuArt", canvas);
    // The pictures are made from back to front: the wall, the cat, the desk that stands before it,
    // then the snacks on the desk. Keep that order when adding one.
    BuildPicture(world, "classroom_wall", art, {kCentre, {}, {1280.0f, 720.0f}});
    BuildPicture(world, "cat_idle", art, {kBottomRight, {-70.0f, 100.0f}, {187.0f, 187.0f}});
    BuildPicture(world, "desk", art, {kBottom, {}, {1280.0f, 187.0f}});
    BuildPicture(world, "cake_coconut_tray", art,
                 {kBottomRight, {-300.0f, 180.0f}, {158.0f, 43.0f}});
    BuildPicture(world, "tea_milk_cup", art, {kBottomRight, {-24.0f, 180.0f}, {50.0f, 72.0f}});
}

// Builds the first panel the player meets but binds no clicks; BindMainButtons does that once the
// shop dialog exists.
MainPanel BuildMainPanel(engine::World& world, engine::GameObject& canvas) {
    MainPanel main;
    main.Panel = &MakeFullWidget(world, "MainPanel", canvas);
    MakeLabel(world, "MenuTitle", *main.Panel, {kTop, {0.0f, -60.0f}, {900.0f, 110.0f}},
              "Sneaky Snack", 96.0f, palette::kInk);
    const auto button = [&](const char* name, float y, const char* text) {
        return &MakeButton(world, name, *main.Panel, {kTop, {0.0f, y}, kMenuButtonSize}, text,
                           kButtonFont);
    };
    main.ChangeName = &BuildPlayerLabels(world, *main.Panel);
    // The buttons step down by 90 units and are 70 high, which leaves gaps of 20. A further button
    // at -580 would end at -650, 70 units above the bottom of a 720-high screen.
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
    // The box's centre is raised by half the banner strip, 30 units. A 640-high box on a 720-high
    // screen then spans 70 to 710 and stays above the strip's 60; the tallest box that still fits
    // is 660.
    engine::GameObject& panel = MakeModalPanel(world, name, canvas, palette::kBackdrop);
    // Centred in the screen above the banner's strip, so the banner never covers a panel.
    engine::GameObject& box = MakeBox(
        world, name + "Box", panel, {kCentre, {0.0f, kBannerStrip / 2.0f}, size}, palette::kPaper);
    MakeLabel(world, name + "Title", box, {kTop, {0.0f, -20.0f}, {size.x - 200.0f, 56.0f}}, title,
              44.0f, palette::kInk);
    engine::Button& close = MakeButton(
        world, "Close" + name, box, {kTopRight, {-16.0f, -16.0f}, {130.0f, 56.0f}}, "Close", 28.0f);
    // Closing needs no menu manager: the close button carries its own ButtonBehavior, and the
    // panel to go back to is bound as the click's argument.
    auto& behaviour = close.GetGameObject().AddComponent<sneaky::ButtonBehavior>();
    close.OnClick(behaviour, &sneaky::ButtonBehavior::ClosePanelButton, backTo);
    return panel;
}

// Relies on BuildDialog making the box as the panel's first child. Anything put before it in the
// panel would be returned instead, and a panel without children must not be passed.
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
    // Shared by the counter and the warning: one is aligned right and the other left, so both can
    // show on the same line.
    const Place underField{kTop, {0.0f, -220.0f}, {560.0f, 32.0f}};
    auto& left = MakeLabel(world, "NameCharactersLeft", box, underField, "", 22.0f, palette::kInk);
    left.Alignment = engine::TextAlignment::Right;
    // Takes the field as well as its label, since the number left depends on what has been typed
    // against the limit of 20.
    auto& leftText = left.GetGameObject().AddComponent<sneaky::UICharactersLeftTextUpdate>();
    leftText._text = left;
    leftText._field = *name.Field;
    auto& warning =
        MakeLabel(world, "NameWarning", box, underField, "Enter a name", 24.0f, palette::kWarning);
    warning.Alignment = engine::TextAlignment::Left;
    name.Warning = &warning.GetGameObject();
    // Hidden after the reference is stored; the menu manager receives this object as _nameWarning.
    name.Warning->SetActive(false);
    name.Confirm = &MakeButton(world, "StartRankingMode", box,
                               {kBottom, {0.0f, 32.0f}, kMenuButtonSize}, "Play", kButtonFont);
    return name;
}

// One line of the board: a box behind it (marked for the player's own row), the rank, the name
// (cut with an ellipsis when longer than its place) and the time.
struct ScoreRow {
    engine::Image* Back = nullptr;
    engine::Text* Rank = nullptr;
    engine::Text* Name = nullptr;
    engine::Text* Score = nullptr;
};

// Used for the ten rows and for the player's own row. The suffix keeps object names apart, as in
// "ScoreName1" and "ScoreNameOwn".
ScoreRow BuildScoreRow(engine::World& world, engine::GameObject& parent, const std::string& suffix,
                       float y) {
    ScoreRow row;
    // The box reaches 2 units beyond the 40-high labels at the top and at the bottom. With rows 44
    // apart the boxes touch without overlapping: the first spans -90 to -134 and the second starts
    // at -134.
    row.Back = MakeBox(world, "ScoreRow" + suffix, parent,
                       {kTopLeft, {24.0f, y + 2.0f}, {712.0f, 44.0f}}, kBoardRow)
                   .GetComponent<engine::Image>();
    row.Rank = &MakeLabel(world, "ScoreRank" + suffix, parent,
                          {kTopLeft, {32.0f, y}, {72.0f, 40.0f}}, "", 28.0f, palette::kInk);
    row.Rank->Alignment = engine::TextAlignment::Right;
    row.Name = &MakeLabel(world, "ScoreName" + suffix, parent,
                          {kTopLeft, {116.0f, y}, {400.0f, 40.0f}}, "", 28.0f, palette::kInk);
    row.Name->Alignment = engine::TextAlignment::Left;
    row.Name->CutWithEllipsis = true;
    row.Score = &MakeLabel(world, "ScoreValue" + suffix, parent,
                           {kTopRight, {-40.0f, y}, {200.0f, 40.0f}}, "", 28.0f, palette::kInk);
    row.Score->Alignment = engine::TextAlignment::Right;
    return row;
}

// Under the ten: the player's own place when it is below them, hidden until the board tells it.
void BuildOwnRankRow(engine::World& world, engine::GameObject& box,
                     sneaky::DisplayHighscores& rows) {
    // As wide as the 760 dialog box, because the score is anchored to its parent's right edge;
    // another width would move it out of line with the scores above. At -540 it follows the tenth
    // row, whose box ends at -530.
    engine::GameObject& line =
        MakeWidget(world, "OwnRankRow", box, {kTopLeft, {0.0f, -540.0f}, {760.0f, 44.0f}});
    // The y is 0 because the line object already holds the position.
    const ScoreRow own = BuildScoreRow(world, line, "Own", 0.0f);
    own.Back->Color = kOwnBoardRow;
    rows._ownRankRow = line;
    rows._ownRank = *own.Rank;
    rows._ownRankName = *own.Name;
    rows._ownRankScore = *own.Score;
    // Hiding the line hides the box and the three labels together, as they are its children.
    line.SetActive(false);
}

// At the bottom: what the fetch is doing, and Retry when the board cannot be reached.
void BuildBoardState(engine::World& world, engine::GameObject& box,
                     sneaky::DisplayHighscores& rows) {
    auto& status =
        MakeLabel(world, "ScoreboardStatus", box, {kBottomLeft, {40.0f, 14.0f}, {480.0f, 44.0f}},
                  "", 26.0f, palette::kWarning);
    status.Alignment = engine::TextAlignment::Left;
    rows._status = status;
    engine::Button& retry =
        MakeButton(world, "RetryButton", box, {kBottomRight, {-40.0f, 12.0f}, {170.0f, 48.0f}},
                   "Retry", 26.0f);
    // Retry goes straight to the board's component, so it works without the menu manager.
    retry.OnClick(rows, &sneaky::DisplayHighscores::RefreshHighscores);
    rows._retry = retry.GetGameObject();
    retry.GetGameObject().SetActive(false);
}

// Builds the dialog, then attaches the board's component to its box and hands it the rows, the
// own-rank line, the status and Retry, in that order.
ScoreboardPanel BuildScoreboardPanel(engine::World& world, const ContentData& data,
                                     engine::GameObject& canvas, engine::GameObject& backTo) {
    ScoreboardPanel board;
    board.Panel =
        &BuildDialog(world, canvas, "ScoreboardPanel", {760.0f, 640.0f}, "World top ten", backTo);
    engine::GameObject& box = BoxOf(*board.Panel);
    board.Rows = &box.AddComponent<sneaky::DisplayHighscores>();
    board.Rows->SetTopTen(data.TopTen);
    // The component gets both colours so that it can mark a row as the player's own and also set
    // it back.
    board.Rows->_rowColor = kBoardRow;
    board.Rows->_ownRowColor = kOwnBoardRow;
    for (int row = 0; row < kScoreboardRows; ++row) {
        const ScoreRow line = BuildScoreRow(world, box, std::to_string(row + 1),
                                            -92.0f - 44.0f * static_cast<float>(row));
        // The four lists grow together: index 0 in each belongs to the first place, index 9 to the
        // tenth. Adding to one without the others would mix up the rows.
        board.Rows->rBacks.push_back(*line.Back);
        board.Rows->rRanks.push_back(*line.Rank);
        board.Rows->rNames.push_back(*line.Name);
        board.Rows->rScores.push_back(*line.Score);
    }
    BuildOwnRankRow(world, box, *board.Rows);
    BuildBoardState(world, box, *board.Rows);
    // Comes last, when the rows, the status label and Retry have all been assigned to the
    // component.
    board.Rows->ShowAsOpening();
    return board;
}

// Each mode button sets the mode before starting it: the gameplay scene reads the mode.
void BindMainButtons(sneaky::UIMenuManager& menu, const MainPanel& main,
                     engine::GameObject& shopPanel) {
    // Two handlers on one button, added in the order they have to run.
    main.Story->OnClick(menu, &sneaky::UIMenuManager::SetGameStateToStoryMode);
    main.Story->OnClick(menu, &sneaky::UIMenuManager::StartStoryMode);
    // Ranking sets the mode but does not start the game; that waits for the name dialog's Play
    // button. If the player closes the dialog instead, Story still sets its own mode when pressed.
    main.Ranking->OnClick(menu, &sneaky::UIMenuManager::SetGameStateToRankMode);
    main.Ranking->OnClick(menu, &sneaky::UIMenuManager::OpenInputNamePanel);
    main.Scoreboard->OnClick(menu, &sneaky::UIMenuManager::OpenScoreboardPanelButton);
    main.Shop->OnClick(menu, &sneaky::UIMenuManager::OpenPanelButton, shopPanel);
    main.ChangeName->OnClick(menu, &sneaky::UIMenuManager::OpenChangeNamePanel);
}

}  // namespace

void BuildMenuScene(engine::World& world, const ContentData& data) {
    // Has to stay first, since components made later may rely on GameManager::Instance().
    BuildManagersObject(world, data);
    BuildAdsObject(world, data);
    BuildHighScoresObject(world, data);
    BuildCamera(world);
    engine::GameObject& canvas = MakeCanvas(world, "Canvas");
    BuildMenuArt(world, canvas);
    // The main panel precedes the dialogs because it is the panel their close buttons return to.
    const MainPanel main = BuildMainPanel(world, canvas);
    const NamePanel name = BuildNamePanel(world, canvas, *main.Panel);
    const ScoreboardPanel board = BuildScoreboardPanel(world, data, canvas, *main.Panel);
    // Only the frame is made here; BuildShopPanel fills the box inside it and adds the component
    // that runs the shop.
    engine::GameObject& shop =
        BuildDialog(world, canvas, "ShopPanel", {1000.0f, 640.0f}, "Shop", *main.Panel);
    BuildShopPanel(world, data, BoxOf(shop));

    auto& menu = canvas.AddComponent<sneaky::UIMenuManager>();
    // The same dialogs as in _panels but without the main panel, which is the one to show at
    // first. A new dialog belongs in both lists and in the transition loop below.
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
    // Play is bound here and not in BuildNamePanel, as the menu manager did not exist then.
    name.Confirm->OnClick(menu, &sneaky::UIMenuManager::StartRankingMode);
    menu._nameWarning = name.Warning;
    // Any edit of the name calls HideNameWarning, so the warning does not outlast the entry it was
    // about.
    name.Field->OnValueChanged.Add(menu, &sneaky::UIMenuManager::HideNameWarning);
}

}  // namespace content
