/*
 * Writes one value into one label or a list of them; only the list version passes over disabled
 * labels, leaving their old text.
 */
#include "game/ui/UpdateText.h"

namespace sneaky {

void UpdateText::UpdateManyTextForUI(const std::vector<engine::Ref<engine::Text>>& texts,
                                     const std::string& value) {
    for (const auto& text : texts) {
        if (text->Enabled()) {
            text->Value = value;
        }
    }
}

void UpdateText::UpdateTextForUI(engine::Text& text, const std::string& value) {
    text.Value = value;
}

}  // namespace sneaky
