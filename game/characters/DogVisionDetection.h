#pragma once

#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace sneaky {

class Dog;

/// The teacher's field of view: a trigger that reports food ("Food" tag) staying inside it.
class DogVisionDetection : public engine::Component {
public:
    void SetDog(engine::Ref<Dog> dog) { _dog = std::move(dog); }

protected:
    /// Food in view: the teacher may catch it; the marker follows the food either way.
    void OnTriggerStay(engine::Collider2D& other) override;

private:
    engine::Ref<Dog> _dog;
};

}  // namespace sneaky
