#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "game/flow/EndGameType.h"

namespace sneaky {

class Cat;

/// Base of every object the paw acts on: the cake tray, the cake pieces and the milk tea.
class Interactable : public engine::Component {
public:
    /// The cat these objects feed; through it the scene's interaction manager is reached.
    engine::Ref<sneaky::Cat> Cat;
    /// True while the paw carries the object (only the carried kinds set it).
    bool _isHolding = false;
    /// True for the one registered object pressed last; written by the interaction manager.
    bool IsInteracting = false;
    /// True while a trigger contact with the paw lasts.
    bool IsCloseToHand = false;

    /// The paw's trigger touched this object during a press: the press step.
    virtual void Press();
    /// The paw's trigger stopped touching this object.
    virtual void Release() {}
    /// This object's contact with the cat's mouth began.
    virtual void CatOnPress() {}
    /// This object's contact with the cat's mouth ended.
    virtual void CatOnRelease() {}
    /// OnEndGame.
    virtual void EndGame(EndGameType endType) { static_cast<void>(endType); }

    void BaseOnPress() { Press(); }
    void BaseOnRelease() { Release(); }

protected:
    Interactable() = default;

    /// Subscribes EndGame to OnEndGame (on the first frame, so after the paw).
    void Start() override;
    void OnDestroy() override;

    /// This object's position minus the paw's, taken at the last press.
    engine::Vector3 _posDis;
};

}  // namespace sneaky
