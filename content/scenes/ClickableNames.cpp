#include "content/scenes/ClickableNames.h"

#include "game/ui/UIItemTypeManager.h"

namespace content {

std::set<std::string> ClickableNames(const ContentData& data) {
    std::set<std::string> names{
        // The menu and its dialogs.
        "StartStoryMode", "OpenInputNamePanel", "OpenScoreboardPanelButton", "OpenShopPanel",
        "CloseInputNamePanel", "NameField", "StartRankingMode", "CloseScoreboardPanel",
        "CloseShopPanel", "OpenHairTab", "OpenEatFoodTab", "OpenDrinkFoodTab", "ChangeNameButton",
        "RetryButton",
        // The classroom's pause and end panels.
        "PauseButton", "ContinueButton", "RestartButton", "MenuButton", "SoundButton",
        "PlayDoubleMoneyAdsButton"};
    // The shop's rows, one per catalogue item.
    for (const auto& item : data.ItemCatalogue.Items) {
        names.insert(sneaky::UIItemTypeManager::ButtonNameOf(item));
    }
    return names;
}

}  // namespace content
