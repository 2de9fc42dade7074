/*
 * Ends ranking games with a chosen score and follows the reveal frame by frame up to the
 * best-score part. EndWith loads the scene, raises the end and gathers the money label's texts;
 * the tests then check the count, the sounds in the log and the sticker. The log runs on through a
 * test, so sound counts add up over its EndWith calls.
 */
#include <string>
#include <vector>

#include "engine/Text.h"
#include "engine/World.h"
#include "game/flow/GameManager.h"
#include "game/rules/ResultSummaryManager.h"
#include "game/rules/TimeScoreManager.h"
#include "tests/game/ClassroomFixture.h"

namespace sneaky::testing {
namespace {

class EndPanelCelebrationTest : public ClassroomFixture {
protected:
    EndPanelCelebrationTest() { data.MoneyConvertedRateByTimeScore = {1.0f, 1.0f}; }

    // Ends a ranking game with `seconds` of time score and steps until the best-score part
    // shows, noting every money label shown on the way.
    void EndWith(float seconds) {
        UseShippedScenes();
        Load(SceneIndex::RankingMode);
        // Taken from the manager because a hidden label cannot be found by name, and taken again
        // on each call because the load builds a new scene.
        money = world.FindObjectOfType<ResultSummaryManager>()->_moneyText.Get();
        GameManager& game = *GameManager::Instance();
        game.GameplayManager->TimeScoreManager->CurrentTimeScore = seconds;
        game.OnEndGame.Raise(EndGameType::BeingDetected);
        // Drops the texts of an earlier EndWith, so front and back belong to this game alone.
        shownMoney.clear();
        for (int frames = 0; !world.Find("BestScorePanel") && frames < 900; ++frames) {
            Step();
            // The label counts only while it is shown. Hidden, it must already hold the full
            // amount, so 35.0f reads "35" from the first step on.
            if (money->IsActiveAndEnabled()) {
                shownMoney.push_back(money->Value);
            } else {
                EXPECT_EQ(money->Value, std::to_string(static_cast<int>(seconds)))
                    << "a hidden label keeps the amount";
            }
        }
        ASSERT_NE(world.Find("BestScorePanel"), nullptr);
        // One more frame, so that what the best-score part starts on appearing has run before the
        // test looks.
        Step();
    }

    bool StickerShown() const { return world.Find("NewBestSticker") != nullptr; }

    engine::Text* money = nullptr;
    std::vector<std::string> shownMoney;
};

TEST_F(EndPanelCelebrationTest, TheMoneyCountsUpWithACoinAndANewBestPopsWithAFanfare) {
    EndWith(35.0f);
    ASSERT_FALSE(shownMoney.empty());
    EXPECT_EQ(shownMoney.front(), "0") << "the count starts from nothing";
    EXPECT_EQ(shownMoney.back(), "35");
    for (std::size_t i = 1; i < shownMoney.size(); ++i) {
        // Compared as numbers, since as text "9" would come after "10". Equal neighbours are fine:
        // one amount may stand for several frames.
        EXPECT_LE(std::stoi(shownMoney[i - 1]), std::stoi(shownMoney[i]));
    }
    EXPECT_GT(shownMoney.size(), 5u) << "counted over several frames";
    EXPECT_EQ(CountOf("Play coin sound"), 1);
    EXPECT_TRUE(StickerShown());
    EXPECT_EQ(CountOf("Play newBestScore sound"), 1);
    const engine::Text& title = *world.Find("BestScoreCaption")->GetComponent<engine::Text>();
    EXPECT_EQ(title.Value, "you get NEW Best score: ") << "the title stays as it was";
    // Three more seconds, to show that the fanfare does not repeat and the sticker does not go
    // away.
    Step(180);
    EXPECT_EQ(CountOf("Play newBestScore sound"), 1);
    EXPECT_TRUE(StickerShown()) << "it stays once its show is over";
}

TEST_F(EndPanelCelebrationTest, AGameShortOfTheBestHasNoFanfare) {
    EndWith(35.0f);
    // The first game sets the best at 35 and this one falls short with 10. Both play the coin
    // sound, hence 2 below, while the fanfare count stays at the first game's 1.
    EndWith(10.0f);
    EXPECT_EQ(shownMoney.back(), "10");
    EXPECT_EQ(CountOf("Play coin sound"), 2);
    EXPECT_FALSE(StickerShown());
    EXPECT_EQ(CountOf("Play newBestScore sound"), 1);
}

}  // namespace
}  // namespace sneaky::testing
