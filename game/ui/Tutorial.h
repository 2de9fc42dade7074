#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/flow/EndGameType.h"

namespace sneaky {

class Cat;
class Dog;

/// The lesson of the player's first game: a guide paw drags a piece of cake from the tray to the
/// cat's mouth, and then the cup, under one line of text, until the cat has taken its first bite
/// and its first drink; the teacher's first warning is pointed out once. It only shows things:
/// it takes no press and changes no rule. Learnt once the cat has eaten and drunk and the warning
/// has been seen, it is kept under "TutorialDone" in the settings file and never shown again; a
/// game that ends before that shows it again in the next one.
class Tutorial : public engine::Component {
public:
    engine::Ref<sneaky::Cat> _cat;
    engine::Ref<sneaky::Dog> _dog;
    /// Where the guide's two drags start and where both end.
    engine::Ref<engine::GameObject> _tray;
    engine::Ref<engine::GameObject> _cup;
    engine::Ref<engine::GameObject> _mouth;
    /// The guide paw, and what it carries on each drag (children of it).
    engine::Ref<engine::GameObject> _guide;
    engine::Ref<engine::GameObject> _guideCake;
    engine::Ref<engine::GameObject> _guideCup;
    /// The line of text and what holds it (its card).
    engine::Ref<engine::Text> _line;
    engine::Ref<engine::GameObject> _lineCard;
    /// Points at the teacher while it warns for the first time.
    engine::Ref<engine::GameObject> _warningPointer;
    std::string _lessonText = "Drag the cake to the cat \u2014 hide it when the teacher turns!";
    std::string _warningText = "The teacher is about to turn: put it down!";
    /// Seconds of one drag of the guide, and of its pause before the next.
    float _dragSeconds = 1.2f;
    float _restSeconds = 0.5f;

    /// The lesson is running in this game.
    bool IsShowing() const { return _showing; }

protected:
    /// Reads whether the lesson was learnt, hides its objects and subscribes to the game events.
    void OnCreate() override;
    void OnDestroy() override;
    /// Watches the cat and the teacher, and moves the guide along its drag.
    void Update() override;

private:
    void GameStart();
    void EndGame(EndGameType endType);
    void WatchTheTeacher();
    void MoveTheGuide();
    void Finish();
    void ShowLine();

    bool _learnt = false;
    bool _showing = false;
    bool _bitten = false;
    bool _drunk = false;
    bool _warningPointedOut = false;
    bool _warningUp = false;
    float _sinceDragStart = 0.0f;
};

}  // namespace sneaky
