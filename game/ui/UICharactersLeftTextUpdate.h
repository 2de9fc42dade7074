#pragma once

#include "engine/InputField.h"
#include "engine/Ref.h"
#include "game/ui/UITextUpdate.h"

namespace sneaky {

/// Says how many more characters the field takes before its limit.
class UICharactersLeftTextUpdate : public UITextUpdate {
public:
    engine::Ref<engine::InputField> _field;

    void ValueUpdateText() override;
};

}  // namespace sneaky
