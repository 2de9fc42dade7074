#pragma once

#include "engine/Component.h"
#include "game/data/PlayerDataJson.h"
#include "game/data/SavedFile.h"
#include "game/items/DOItem.h"
#include "game/items/PlayerItemSprites.h"

namespace sneaky {

/// Owns the run's copy of the player record and makes every change to money and best score,
/// saving the player file after each. Each change starts from the file as it is, so a name that
/// the menu saved with its own copy is never overwritten with an older one. Also holds the
/// equipped looks for the whole run; they are not saved. A change whose save fails, at once or a
/// frame or so later, is undone: the copy is read again from the file.
class PlayerDataManager : public engine::Component {
public:
    /// Reads the player file again, makes it this manager's copy and returns it.
    PlayerDataJson GetPlayerData();
    /// Raises and saves the best score when `newScore` is strictly greater; true when it was
    /// raised and its save has not failed yet. `saved` hears whether a raised best reached the
    /// disk; it is not called when the best was not raised.
    bool UpdateBestScore(float newScore, SaveOutcome saved = {});
    /// Adds `money`, saturating at the 32-bit limit and at 0, and saves, whatever the amount.
    void AddMoney(int money);
    /// Takes `money` and saves when that leaves 0 or more; otherwise logs "Not enough money to
    /// reduce" and changes nothing. True when the money was taken and its save has not failed
    /// yet; `saved` hears whether the taken money reached the disk (not called when not taken).
    bool ReduceMoney(int money, SaveOutcome saved = {});

    /// The equipped looks, which the shop changes and each game start applies.
    PlayerItemSprites& GetPlayerItem() { return _playerItems; }
    /// Equips `item`'s look (GetPlayerItem().SetItems(item)).
    void SetPlayerItems(const DOItem& item);
    /// Equips three looks at once (GetPlayerItem().SetItems(hair, eat, drink)).
    void SetPlayerItems(const DOItem& hair, const DOItem& eat, const DOItem& drink);

protected:
    /// Reads the player record (the file is created with defaults when missing).
    void OnCreate() override;

private:
    bool Save(SaveOutcome saved = {});

    PlayerDataJson _playerData;
    PlayerItemSprites _playerItems;
};

}  // namespace sneaky
