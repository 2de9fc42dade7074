/*
 * Drives the cake tray, and the pieces that come off it, through a simulated pointer in a complete
 * classroom scene. SetUp() starts the game, so each test begins with a live tray, cat and mouth.
 * PressAt() then produces pieces, and Pieces() searches the world again on each call, so its size
 * shows at once when one has been eaten. The outcome is read from the cat's meter, its animator
 * and the sound lines in the log.
 */
#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/hand/BanhNuocCotDuaInteract.h"
#include "game/hand/PieceOfBanh.h"
#include "game/items/GraphicChangeSprite.h"
#include "tests/game/ClassroomFixture.h"

namespace sneaky::testing {
namespace {

class CakeTest : public ClassroomFixture {
protected:
    void SetUp() override {
        // Both overrides must come before StartGame(), which copies `data` while it builds the
        // scene.
        SetFlatDifficulty(0.2f, 1.0f);
        data.DogTuning.TeachingTime = 1000.0f;
        StartGame();
    }

    engine::GameObject& Tray() const { return *world.Find("Tray"); }
    BanhNuocCotDuaInteract& TrayInteract() const {
        return *Tray().GetComponent<BanhNuocCotDuaInteract>();
    }
    std::vector<PieceOfBanh*> Pieces() const { return world.FindObjectsOfType<PieceOfBanh>(); }
    engine::Vector3 Mouth() const { return world.Find("CatMouth")->GetTransform().Position(); }
    bool MouthOpen() const {
        return cat->GetGameObject().GetComponent<engine::Animator>()->GetBool("isOpenMouth");
    }
    void PressAt(engine::Vector3 at) {
        // Leaves the pointer down, so a test that wants another press has to call pointer.Up() and
        // step first.
        pointer.MoveTo(world, {at.x, at.y});
        pointer.Down();
        Step(3);
    }
};

TEST_F(CakeTest, APressOnTheTrayBreaksOffAPieceThatTheSamePressCarries) {
    PressAt(Tray().GetTransform().Position());
    ASSERT_EQ(Pieces().size(), 1u);
    PieceOfBanh& piece = *Pieces().front();
    EXPECT_TRUE(piece._isHolding) << "the tray does not use up the press";
    EXPECT_TRUE(MouthOpen());
    EXPECT_EQ(piece.Cat.Get(), cat);
    const auto equipped = Tray().GetComponent<GraphicChangeSprite>()->GetPieceOfBanhSprite();
    ASSERT_NE(equipped, nullptr);
    EXPECT_EQ(piece.GetGameObject().GetComponent<engine::SpriteRenderer>()->Sprite, equipped);
    EXPECT_FALSE(piece.IsInteracting) << "pieces are never registered";
    EXPECT_FALSE(TrayInteract().IsInteracting) << "pressing a piece clears the registered ones";

    Step(30);
    EXPECT_EQ(Pieces().size(), 1u) << "the piece used up the press";
}

TEST_F(CakeTest, PiecesTurnAtRandomAndComeOnlyWhileThePawTouchesTheTray) {
    std::vector<float> angles;
    for (int i = 0; i < 3; ++i) {
        PressAt(Tray().GetTransform().Position());
        // Takes back() as the newest piece, which relies on FindObjectsOfType() listing later
        // objects last.
        angles.push_back(Pieces().back()->GetTransform().Rotation());
        pointer.Up();
        Step(3);
    }
    EXPECT_EQ(Pieces().size(), 3u);
    for (const float angle : angles) {
        EXPECT_GE(angle, 0.0f);
        EXPECT_LE(angle, 360.0f);
    }
    EXPECT_NE(angles[0], angles[1]);

    // With the paw out of contact, a direct Press() still marks the tray and opens the mouth but
    // adds no piece, so the count stays at 3.
    ASSERT_FALSE(TrayInteract().IsCloseToHand);
    TrayInteract().Press();
    EXPECT_EQ(Pieces().size(), 3u);
    EXPECT_TRUE(TrayInteract().IsInteracting);
    EXPECT_TRUE(MouthOpen());
}

TEST_F(CakeTest, APieceAtTheMouthIsOneBiteAndIsGoneOnTheNextFrame) {
    PressAt(Tray().GetTransform().Position());
    ASSERT_EQ(Pieces().size(), 1u);
    const float hunger = cat->EatValue;
    pointer.MoveTo(world, {Mouth().x, Mouth().y});
    Step(3);
    EXPECT_EQ(CountOf("Play eating sound"), 1);
    // At pace 0.2 the drain over these three frames is about 0.01, well inside the tolerance of
    // 0.05.
    EXPECT_NEAR(cat->EatValue, hunger + cat->EatValuePerShot, 0.05f);
    EXPECT_TRUE(Pieces().empty());
    // 30 frames are 0.5 s, longer than the bite timer of 0.3 s, so the eating sound has stopped by
    // then. CountOf() matches whole lines, which keeps the stop line out of the play count above.
    Step(30);
    EXPECT_EQ(CountOf("Stop Play eating sound"), 1);
}

TEST_F(CakeTest, APieceThatFallsOntoTheMouthIsEatenToo) {
    PressAt(Tray().GetTransform().Position());
    PieceOfBanh& piece = *Pieces().front();
    // The piece is let go 1.5 units above the mouth, so only its fall can bring it there.
    pointer.MoveTo(world, {Mouth().x, Mouth().y + 1.5f});
    Step(2);
    pointer.Up();
    Step(3);
    // Read before the long fall, because `piece` refers to an object that is gone once it is
    // eaten.
    ASSERT_FALSE(piece._isHolding);
    Step(60);
    EXPECT_EQ(CountOf("Play eating sound"), 1);
    EXPECT_TRUE(Pieces().empty());
}

}  // namespace
}  // namespace sneaky::testing
