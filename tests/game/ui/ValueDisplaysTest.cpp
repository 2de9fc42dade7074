/*
 * Drives the score, money, name, class time and end-of-game displays through a running game world
 * and compares what their text components hold. The tests share one path: write a player record or
 * set a value on a manager, start a scene, attach an updater to a fresh label, then step the world
 * or raise an event and read the label. A record saved before the scene starts can give a
 * different result from one saved after it, so the order of those calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Text.h"
#include "engine/World.h"
#include "game/data/JsonWork.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/SceneIndex.h"
#include "game/rules/EndGameByClassTimeManager.h"
#include "game/rules/TimeScoreManager.h"
#include "game/ui/ShowHideUIList.h"
#include "game/ui/UIBestScoreShowing.h"
#include "game/ui/UIBestScoreTextUpdate.h"
#include "game/ui/UIClassTimeTextUpdate.h"
#include "game/ui/UIMoneyTextUpdate.h"
#include "game/ui/UIPlayerNameTextUpdate.h"
#include "tests/game/ClassroomFixture.h"

namespace sneaky::testing {
namespace {

class ValueDisplaysTest : public ClassroomFixture {
protected:
    // A label with its updater, created during play.
    template <class Updater>
    engine::Text& MakeLabel(const std::string& name) {
        engine::GameObject& object = world.CreateObject(name);
        auto& text = object.AddComponent<engine::Text>();
        // The updater gets its text by hand, since no scene data wires it here. This must happen
        // before the next Step, when the updater first writes to the label.
        object.AddComponent<Updater>()._text = text;
        return text;
    }

    // ASSERT_TRUE leaves only this helper when it fails. The calling test is marked failed but
    // still runs on with the old record.
    void Save(const PlayerDataJson& record) { ASSERT_TRUE(JsonWork::WriteJsonPlayerData(record)); }
};

TEST_F(ValueDisplaysTest, LabelsShowTheSavedRecordOnTheNextFrameWhoeverWroteIt) {
    StartGame(SceneIndex::RankingMode);
    engine::Text& name = MakeLabel<UIPlayerNameTextUpdate>("NameLabel");
    engine::Text& money = MakeLabel<UIMoneyTextUpdate>("MoneyLabel");
    engine::Text& best = MakeLabel<UIBestScoreTextUpdate>("BestLabel");
    Step();
    EXPECT_EQ(name.Value, "u dont have name yet");
    EXPECT_EQ(money.Value, "0");
    EXPECT_EQ(best.Value, "0");

    // The fields are name, best score and money in that order. No label is told about the save, so
    // one Step has to be enough for all three to pick it up from the file.
    Save({"Mi Lan", 83.25f, 7});
    Step();
    EXPECT_EQ(name.Value, "Mi Lan");
    EXPECT_EQ(money.Value, "7");
    EXPECT_EQ(best.Value, "83.25");
    // The money label refreshes the manager's record from the file, so the rest of the game sees
    // the saved money too.
    EXPECT_EQ(GameManager::Instance()->PlayerDataManager->GetPlayerData().Money, 7);
}

TEST_F(ValueDisplaysTest, ClassTimeCountsDownToZeroAndAnUnsetManagerLeavesTheLabel) {
    data.StartClassTime = 0.5f;
    StartGame(SceneIndex::StoryMode);
    engine::Text& left = MakeLabel<UIClassTimeTextUpdate>("ClassTimeLabel");
    left.GetGameObject().GetComponent<UIClassTimeTextUpdate>()->_classTimeManager =
        *world.FindObjectOfType<EndGameByClassTimeManager>();
    engine::Text& unset = MakeLabel<UIClassTimeTextUpdate>("UnsetLabel");
    unset.Value = "as it was";
    Step();
    // One frame uses up less than the 0.5 start value, so the label must still show something
    // above zero. The sixty further frames run past it, and the exact "0" shows that the countdown
    // stops there and does not go negative.
    EXPECT_NE(left.Value, "0");
    Step(60);
    EXPECT_EQ(left.Value, "0");
    EXPECT_EQ(unset.Value, "");
}

// The title compares this game's score with the best that stood when the scene was made, since
// the result step saves a new best before the title is asked for.
TEST_F(ValueDisplaysTest, BestScoreTitleTellsANewBestFromAnOldOne) {
    struct Case {
        float timeScore;
        const char* title;
        engine::Color color;
    };
    // The best to beat is 20. A score of 20.5 is a new best, while 20.0 only equals it and keeps
    // the plain title, so the comparison is strict.
    const Case cases[] = {
        {20.5f, "you get NEW Best score: ", {1.0f, 0.92156863f, 0.015686275f, 1.0f}},
        {20.0f, "Best score: ", {1.0f, 0.0f, 0.0f, 1.0f}},
        {3.0f, "Best score: ", {1.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScore);
        // Saved before StartGame, so that 20 is the best that stands when the title component is
        // created.
        Save({"", 20.0f, 0});
        StartGame(SceneIndex::RankingMode);
        // StartGame runs again for each case, so the coordinator is looked up anew and not carried
        // over.
        auto* coordinator = world.FindObjectOfType<GameplayManager>();
        engine::GameObject& object = world.CreateObject("BestScoreTitle");
        auto& title = object.AddComponent<engine::Text>();
        auto& showing = object.AddComponent<UIBestScoreShowing>();
        showing._title = title;
        showing._gameplayManager = *coordinator;
        // If the title read the file again at the end of the game it would find 99, and 20.5 would
        // wrongly count as an old best.
        Save({"", 99.0f, 0});  // the result step's save of this game's new best
        coordinator->TimeScoreManager->CurrentTimeScore = c.timeScore;
        // The title is filled in while the event is being raised, so no Step is needed before
        // reading it.
        GameManager::Instance()->OnEndGameUI.Raise(EndGameType::TimesUp);
        EXPECT_EQ(title.Value, c.title);
        EXPECT_EQ(title.Color, c.color);
    }
}

TEST_F(ValueDisplaysTest, ShowHideListFlipsItsOwnStateWhateverTheObjectsSay) {
    StartGame(SceneIndex::RankingMode);
    engine::GameObject& shown = world.CreateObject("Shown");
    engine::GameObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    auto& list = world.CreateObject("Toggle").AddComponent<ShowHideUIList>();
    list._uIList = {&shown, &hidden};

    // The list starts out in the shown state, so the first call hides both objects, including the
    // one that is already inactive. A toggle per object would have switched that one on here.
    list.ShowOrHideUIList();
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_FALSE(hidden.ActiveSelf());
    list.ShowOrHideUIList();
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_TRUE(hidden.ActiveSelf());
}

}  // namespace
}  // namespace sneaky::testing
