#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace sneaky {

/// A label that recomputes its text every frame, after every per-frame step, so it always shows
/// the value as it stands now, whoever changed it.
class UITextUpdate : public engine::Component {
public:
    /// The label to write.
    engine::Ref<engine::Text> _text;

    /// Computes `_value`; the base leaves it as it is.
    virtual void ValueUpdateText() {}

protected:
    /// Recomputes the value, then writes it into the label.
    void LateUpdate() override;

    /// The text to show; empty until a subclass sets it.
    std::string _value;
};

}  // namespace sneaky
