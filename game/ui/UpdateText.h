#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Text.h"

namespace sneaky {

/// Writes a text into labels.
class UpdateText {
public:
    /// Sets the text of every enabled label of `texts`, in order, shown or hidden, so a label on
    /// a panel that opens later already says the current value; disabled labels keep theirs.
    static void UpdateManyTextForUI(const std::vector<engine::Ref<engine::Text>>& texts,
                                    const std::string& value);
    /// Sets one label's text, enabled or not.
    static void UpdateTextForUI(engine::Text& text, const std::string& value);
};

}  // namespace sneaky
