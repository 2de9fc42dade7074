/*
 * Builds the canvas: the in-game, pause and end panels, their buttons, and the controller that
 * shows and hides them. Each panel builder returns a small struct of the parts that need wiring,
 * and BuildScreens connects these once all panels exist, since the buttons of one panel act on
 * another. Last, it hands the controller and the labels for time and money to the coordinator. The
 * coordinator's TimeScoreManager and ResultSummaryManager must therefore be set before this runs.
 */
#include <string>

#include "content/scenes/CanvasParts.h"
#include "content/scenes/classroom/ClassroomObjects.h"
#include "content/scenes/classroom/Palette.h"
#include "content/scenes/classroom/SceneParts.h"
#include "game/flow/GameplayManager.h"
#include "game/rules/EndGameByClassTimeManager.h"
#include "game/rules/ResultSummaryManager.h"
#include "game/rules/TimeScoreManager.h"
#include "game/ui/PauseButtonBehavior.h"
#include "game/ui/UIBestScoreShowing.h"
#include "game/ui/UIBestScoreTextUpdate.h"
#include "game/ui/UIClassTimeTextUpdate.h"
#include "game/ui/UIGameplayManager.h"
#include "game/ui/UIMoneyCountUp.h"
#include "game/ui/UINewBestEffect.h"
#include "game/ui/UISoundToggle.h"

namespace content {

namespace {

// The pause menu places its buttons 80 apart, which leaves a gap of 16 between them; a taller
// button needs a wider step there.
constexpr engine::Vector2 kMenuButtonSize{320.0f, 64.0f};
constexpr float kButtonFont = 30.0f;

// The panel pointer serves only while the screens are being built. The label is a Ref because the
// TimeScoreManager is given it to use during play.
struct InGamePanel {
    engine::GameObject* Panel = nullptr;
    engine::Ref<engine::Text> TimeScore;
};

// The parts of the end panel that BuildScreens wires up. Reward, BestScore and Continue are whole
// groups, each of which the controller gets together with a waiting time of its own. The pointers
// own nothing: the objects belong to the world.
struct EndPanel {
    engine::GameObject* Panel = nullptr;
    engine::Text* Title = nullptr;
    engine::GameObject* Reward = nullptr;
    engine::Text* Money = nullptr;
    engine::Button* DoubleMoney = nullptr;
    engine::GameObject* BestScore = nullptr;
    engine::Text* BestTitle = nullptr;
    engine::Ref<engine::Text> TimeScore;
    engine::GameObject* Continue = nullptr;
    engine::Button* Restart = nullptr;
    engine::Button* Menu = nullptr;
};

// Holds only the buttons that need the controller or another panel; the sound button is wired
// where it is made.
struct PausePanel {
    engine::GameObject* Panel = nullptr;
    engine::Button* Continue = nullptr;
    engine::Button* Restart = nullptr;
    engine::Button* Menu = nullptr;
};

// The time score on a card at the top right, under the pause button, where it stays readable
// over the room's art.
InGamePanel BuildInGamePanel(engine::World& world, engine::GameObject& canvas) {
    engine::GameObject& panel = MakeFullWidget(world, "InGamePanel", canvas);
    // Offsets run from the top right corner, with negative y going down. The pause button covers
    // 16 to 76, so the card at 88 leaves a gap of 12 below it.
    engine::GameObject& card =
        MakeBox(world, "TimeScoreCard", panel, {kTopRight, {-16.0f, -88.0f}, {200.0f, 88.0f}},
                palette::kPaper);
    MakeLabel(world, "TimeScoreCaption", card, {kTop, {0.0f, -6.0f}, {190.0f, 28.0f}}, "Time",
              24.0f, palette::kInk);
    auto& score = MakeLabel(world, "TimeScoreLabel", card, {kTop, {0.0f, -34.0f}, {190.0f, 48.0f}},
                            "0", 38.0f, palette::kInk);
    return {&panel, score};
}

// Story mode only: the class time left, under the time score, so the player knows when the bell
// rings.
void BuildClassTimeCard(engine::World& world, engine::GameObject& inGame,
                        sneaky::GameplayManager& coordinator) {
    // The component itself tells the mode: BuildCoordinator adds it in story mode only, so a null
    // result means there is no class time to show.
    auto* classTime = coordinator.GetGameObject().GetComponent<sneaky::EndGameByClassTimeManager>();
    if (!classTime) {
        return;
    }
    // The time score card ends at 88 + 88 = 176, so this one starts 8 below it.
    engine::GameObject& card =
        MakeBox(world, "ClassTimeCard", inGame, {kTopRight, {-16.0f, -184.0f}, {200.0f, 88.0f}},
                palette::kPaper);
    MakeLabel(world, "ClassTimeCaption", card, {kTop, {0.0f, -6.0f}, {190.0f, 28.0f}},
              "Class ends in", 22.0f, palette::kInk);
    // Starts empty, as the component added below is what fills it in from the class time manager.
    auto& left = MakeLabel(world, "ClassTimeLabel", card, {kTop, {0.0f, -34.0f}, {190.0f, 48.0f}},
                           "", 38.0f, palette::kInk);
    auto& update = left.GetGameObject().AddComponent<sneaky::UIClassTimeTextUpdate>();
    update._text = left;
    update._classTimeManager = *classTime;
}

void BuildPauseButton(engine::World& world, engine::GameObject& inGame,
                      engine::GameObject& pausePanel) {
    // A child of the in-game panel, so it disappears whenever that panel is hidden.
    engine::Button& button =
        MakeButton(world, "PauseButton", inGame, {kTopRight, {-16.0f, -16.0f}, {130.0f, 60.0f}},
                   "Pause", kButtonFont);
    auto& behaviour = button.GetGameObject().AddComponent<sneaky::PauseButtonBehavior>();
    // The panel to open travels with the click as the method's argument, so the behaviour itself
    // holds no reference to it.
    button.OnClick(behaviour, &sneaky::PauseButtonBehavior::OpenPanelButton, pausePanel);
}

PausePanel BuildPausePanel(engine::World& world, engine::GameObject& canvas) {
    // The backdrop covers the whole canvas, and the box with the controls lies on top of it.
    engine::GameObject& panel = MakeModalPanel(world, "PausePanel", canvas, palette::kBackdrop);
    engine::GameObject& box =
        MakeBox(world, "PauseBox", panel, {kCentre, {}, {440.0f, 440.0f}}, palette::kPaper);
    MakeLabel(world, "PauseTitle", box, {kTop, {0.0f, -24.0f}, {400.0f, 56.0f}}, "Paused", 44.0f,
              palette::kInk);
    PausePanel pause;
    pause.Panel = &panel;
    // Four rows at -100, -180, -260 and -340: the last ends at 404, which leaves 36 of the box's
    // 440. A fifth row would need a taller box.
    pause.Continue = &MakeButton(world, "ContinueButton", box,
                                 {kTop, {0.0f, -100.0f}, kMenuButtonSize}, "Continue", kButtonFont);
    pause.Restart = &MakeButton(world, "RestartButton", box,
                                {kTop, {0.0f, -180.0f}, kMenuButtonSize}, "Restart", kButtonFont);
    pause.Menu = &MakeButton(world, "MenuButton", box, {kTop, {0.0f, -260.0f}, kMenuButtonSize},
                             "Menu", kButtonFont);
    // Made without words because the toggle is given the label to write on.
    engine::Button& sound = MakeButton(world, "SoundButton", box,
                                       {kTop, {0.0f, -340.0f}, kMenuButtonSize}, "", kButtonFont);
    auto& toggle = sound.GetGameObject().AddComponent<sneaky::UISoundToggle>();
    toggle._label = LabelOf(sound);
    // Needs nothing from outside the pause panel, so it is bound here and not in BuildScreens.
    sound.OnClick(toggle, &sneaky::UISoundToggle::ToggleSound);
    return pause;
}

// Both texts are returned because the callers differ: the time column needs only its value, the
// best-score column its caption as well.
struct ScoreColumn {
    engine::Text* Caption = nullptr;
    engine::Text* Value = nullptr;
};

// A caption over a value, in one column of the best-score part.
ScoreColumn BuildScoreColumn(engine::World& world, engine::GameObject& part, const char* name,
                             float x, std::string caption, float captionSize) {
    ScoreColumn column;
    // The name is a prefix, so "BestScore" gives "BestScoreCaption" and "BestScoreLabel". With x
    // at -150 and 150 and a width of 290, the columns span -295 to -5 and 5 to 295, inside the 600
    // wide part.
    column.Caption =
        &MakeLabel(world, std::string(name) + "Caption", part, {kTop, {x, 0.0f}, {290.0f, 34.0f}},
                   std::move(caption), captionSize, palette::kInk);
    column.Value = &MakeLabel(world, std::string(name) + "Label", part,
                              {kTop, {x, -38.0f}, {290.0f, 52.0f}}, "0", 44.0f, palette::kInk);
    return column;
}

// The title, then the money earned with the double-money button, then the time against the best
// score, then Restart and Menu.
EndPanel BuildEndPanel(engine::World& world, engine::GameObject& canvas) {
    engine::GameObject& panel = MakeModalPanel(world, "EndGamePanel", canvas, palette::kBackdrop);
    engine::GameObject& box =
        MakeBox(world, "EndBox", panel, {kCentre, {}, {640.0f, 560.0f}}, palette::kPaper);
    EndPanel end;
    end.Panel = &panel;
    // Left empty: the controller is given this text along with one title for each way the game can
    // end.
    end.Title = &MakeLabel(world, "EndTitle", box, {kTop, {0.0f, -24.0f}, {600.0f, 64.0f}}, "",
                           48.0f, palette::kInk);

    // The groups are stacked by fixed offsets: this one covers 104 to 264 and the best score 286
    // to 386, while the buttons hang from the bottom edge and begin at 468 of 560. Making one
    // group taller means moving those below it.
    end.Reward = &MakeWidget(world, "RewardPanel", box, {kTop, {0.0f, -104.0f}, {600.0f, 160.0f}});
    MakeLabel(world, "MoneyCaption", *end.Reward, {kTop, {}, {600.0f, 34.0f}}, "Money earned",
              28.0f, palette::kInk);
    end.Money = &MakeLabel(world, "MoneyText", *end.Reward, {kTop, {0.0f, -36.0f}, {600.0f, 52.0f}},
                           "0", 44.0f, palette::kInk);
    // Inside the reward group, so it appears and disappears together with the money.
    end.DoubleMoney =
        &MakeButton(world, "PlayDoubleMoneyAdsButton", *end.Reward,
                    {kTop, {0.0f, -96.0f}, {420.0f, 58.0f}}, "Watch an ad: double money", 26.0f);

    end.BestScore =
        &MakeWidget(world, "BestScorePanel", box, {kTop, {0.0f, -286.0f}, {600.0f, 100.0f}});
    // Only the value is kept, since the caption "Your time" never changes. It shows the same score
    // as the in-game label.
    end.TimeScore =
        *BuildScoreColumn(world, *end.BestScore, "EndTimeScore", -150.0f, "Your time", 28.0f).Value;
    // Small enough for the longer title of a new best.
    const ScoreColumn best =
        BuildScoreColumn(world, *end.BestScore, "BestScore", 150.0f, "Best score: ", 21.0f);
    // The caption is kept because UIBestScoreShowing is later given it as its title.
    end.BestTitle = best.Caption;
    best.Value->GetGameObject().AddComponent<sneaky::UIBestScoreTextUpdate>()._text = *best.Value;

    end.Continue =
        &MakeWidget(world, "ContinuePanel", box, {kBottom, {0.0f, 28.0f}, {600.0f, 64.0f}});
    // At -145 and 145 these leave a gap of 30 in the middle: one button ends at -15 and the other
    // starts at 15.
    const engine::Vector2 size{260.0f, 64.0f};
    end.Restart = &MakeButton(world, "RestartButton", *end.Continue,
                              {kCentre, {-145.0f, 0.0f}, size}, "Restart", kButtonFont);
    end.Menu = &MakeButton(world, "MenuButton", *end.Continue, {kCentre, {145.0f, 0.0f}, size},
                           "Menu", kButtonFont);
    return end;
}

// A sticker over the right end of the best-score part, popping out for a new best.
void BuildNewBestSticker(engine::World& world, engine::GameObject& bestScore,
                         sneaky::UIBestScoreShowing& bestTitle) {
    // Centred 372 to the right with a width of 170, it starts at 287, just inside the part's edge
    // at 300, and reaches 457, well past the box's edge at 320.
    engine::GameObject& sticker = MakeWidget(world, "NewBestSticker", bestScore,
                                             {kCentre, {372.0f, 55.0f}, {170.0f, 170.0f}});
    auto& picture = sticker.AddComponent<engine::Image>();
    picture.Sprite = MakeSprite("new_best_burst", {1.8f, 1.8f});
    picture.Color = {1.0f, 1.0f, 1.0f, 1.0f};
    auto& words = MakeLabel(world, "NewBestText", sticker, {kCentre, {}, {160.0f, 36.0f}},
                            "New best!", 17.0f, palette::kInk);
    // Sits on the best-score part, not on the sticker, and reaches the sticker, its words and the
    // title through references.
    auto& effect = bestScore.AddComponent<sneaky::UINewBestEffect>();
    effect._bestScoreShowing = bestTitle;
    effect._sticker = *sticker.GetComponent<engine::RectTransform>();
    effect._stickerText = words;
}

// Every control that leaves the scene lets time run first: nothing else would, and the next
// scene would start frozen.
void BindLeavingButtons(sneaky::UIGameplayManager& ui, engine::Button& restart,
                        engine::Button& menu) {
    // Relies on handlers running in the order they were added, so TimeFree has to stay ahead of
    // the call that changes the scene.
    restart.OnClick(ui, &sneaky::UIGameplayManager::TimeFree);
    restart.OnClick(ui, &sneaky::UIGameplayManager::RestartButton);
    menu.OnClick(ui, &sneaky::UIGameplayManager::TimeFree);
    menu.OnClick(ui, &sneaky::UIGameplayManager::MenuButton);
}

}  // namespace

// The panels come first, then the controller on the canvas, then the handlers and components that
// need both, and the coordinator's references last. The coordinator is used without a null check.
void BuildScreens(engine::World& world, const ContentData& data,
                  engine::Ref<sneaky::GameplayManager> coordinator) {
    engine::GameObject& canvas = MakeCanvas(world, "Canvas");
    const InGamePanel inGame = BuildInGamePanel(world, canvas);
    const PausePanel pause = BuildPausePanel(world, canvas);
    const EndPanel end = BuildEndPanel(world, canvas);
    // Placed after the panels because it needs two of them: the one it sits in and the one it
    // opens.
    BuildPauseButton(world, *inGame.Panel, *pause.Panel);

    // On the canvas and not on a panel, so that hiding a panel never deactivates the controller
    // itself.
    auto& ui = canvas.AddComponent<sneaky::UIGameplayManager>();
    // The in-game panel is left out here but is in the full list below. A new panel belongs in
    // that list, and in this one too if it must start hidden.
    ui._dontShowInFirstLoad = {pause.Panel, end.Panel};
    ui._panels = {inGame.Panel, pause.Panel, end.Panel};
    ui._inGamePanel = inGame.Panel;
    ui._pausePanel = pause.Panel;
    ui._endGamePanel = end.Panel;
    ui._titleText = end.Title;
    const UIGameplayTuning& tuning = data.UIGameplayTuning;
    // Each wait is paired with the group it belongs to: the reward, the best score, then the
    // buttons. The values come from the content data, so the pace can be changed without touching
    // this code.
    ui._timeWaitToShowReward = tuning._timeWaitToShowReward;
    ui._rewardPanel = end.Reward;
    ui._timeWaitToShowBestScore = tuning._timeWaitToShowBestScore;
    ui._bestScore = end.BestScore;
    ui._timeWaitToShowContinueButton = tuning._timeWaitToShowContinueButton;
    ui._continueButton = end.Continue;
    ui._endByDetectedTitle = tuning._endByDetectedTitle;
    ui._endByHungryThirstyTitle = tuning._endByHungryThirstyTitle;
    ui._endByTimesUpTitle = tuning._endByTimesUpTitle;

    // Continue gets a PauseButtonBehavior of its own, separate from the one on the pause button;
    // the two share no state set here.
    auto& continueBehaviour =
        pause.Continue->GetGameObject().AddComponent<sneaky::PauseButtonBehavior>();
    // The argument is the panel to go back to, not the one to close: the in-game panel, where the
    // pause button passes the pause panel.
    pause.Continue->OnClick(continueBehaviour, &sneaky::PauseButtonBehavior::ClosePanelButton,
                            *inGame.Panel);
    // The pause and end panels have separate Restart and Menu buttons, and both pairs need the
    // binding.
    BindLeavingButtons(ui, *pause.Restart, *pause.Menu);
    BindLeavingButtons(ui, *end.Restart, *end.Menu);
    // Bound by itself, without TimeFree, as this button does not leave the scene.
    end.DoubleMoney->OnClick(ui, &sneaky::UIGameplayManager::PlayDoubleMoneyAdsButton);

    // Made before the sticker, whose effect takes a reference to this component.
    auto& bestTitle = end.BestTitle->GetGameObject().AddComponent<sneaky::UIBestScoreShowing>();
    bestTitle._title = *end.BestTitle;
    bestTitle._gameplayManager = coordinator;
    BuildNewBestSticker(world, *end.BestScore, bestTitle);
    // The counting component sits on the very text it changes; the ResultSummaryManager is given
    // the same text below.
    end.Money->GetGameObject().AddComponent<sneaky::UIMoneyCountUp>()._text = *end.Money;
    // The card goes into the in-game panel, so it is hidden along with the time score.
    BuildClassTimeCard(world, *inGame.Panel, *coordinator);
    // Only the two panels that open over the game get a transition; the in-game panel gets none.
    AddPanelTransition(canvas, *pause.Panel);
    AddPanelTransition(canvas, *end.Panel);

    coordinator->UIManager = ui;
    coordinator->ResultSummaryManager->_moneyText = end.Money;
    // Both labels are registered together, so the score in play and the one on the end panel come
    // from the same source.
    coordinator->TimeScoreManager->SetTimeScoreTexts({inGame.TimeScore, end.TimeScore});
}

}  // namespace content
