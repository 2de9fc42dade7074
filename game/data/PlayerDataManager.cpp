#include "game/data/PlayerDataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "game/data/JsonWork.h"
#include "game/data/SaveLock.h"

namespace sneaky {

namespace {

// Money stays at the 32-bit limits instead of wrapping round to the other sign.
std::int32_t SaturatingAdd(std::int32_t money, std::int64_t change) {
    const std::int64_t sum = static_cast<std::int64_t>(money) + change;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void PlayerDataManager::OnCreate() {
    _playerData = JsonWork::ReadJsonPlayerData();
}

PlayerDataJson PlayerDataManager::GetPlayerData() {
    _playerData = JsonWork::ReadJsonPlayerData();
    return _playerData;
}

// Each change holds the data directory's lock from its read of the file to its write, so that
// another copy of the game saving at the same moment loses nothing and has nothing lost.
bool PlayerDataManager::UpdateBestScore(float newScore, SaveOutcome saved) {
    const SaveLock lock;
    GetPlayerData();
    if (!std::isfinite(newScore) || !(newScore > _playerData.BestScore)) {
        return false;
    }
    _playerData.BestScore = newScore;
    return Save(std::move(saved));
}

void PlayerDataManager::AddMoney(int money) {
    const SaveLock lock;
    GetPlayerData();
    _playerData.Money = std::max(0, SaturatingAdd(_playerData.Money, money));
    Save();
}

bool PlayerDataManager::ReduceMoney(int money, SaveOutcome saved) {
    const SaveLock lock;
    GetPlayerData();
    const std::int32_t remaining =
        SaturatingAdd(_playerData.Money, -static_cast<std::int64_t>(money));
    if (remaining < 0) {
        engine::Log("Not enough money to reduce");
        return false;
    }
    _playerData.Money = remaining;
    return Save(std::move(saved));
}

// A change that could not be saved is undone by reading the file again, so that the copy matches
// it: a purchase does not go through and a best is not reported as saved. The file, not the copy
// as it was before, since a later save may have been made from this one meanwhile.
bool PlayerDataManager::Save(SaveOutcome saved) {
    return JsonWork::WriteJsonPlayerData(
        _playerData,
        [manager = engine::Ref<PlayerDataManager>(*this), saved = std::move(saved)](bool done) {
            if (!done && manager) {
                manager->GetPlayerData();
            }
            if (saved) {
                saved(done);
            }
        });
}

void PlayerDataManager::SetPlayerItems(const DOItem& item) {
    _playerItems.SetItems(item);
}

void PlayerDataManager::SetPlayerItems(const DOItem& hair, const DOItem& eat, const DOItem& drink) {
    _playerItems.SetItems(hair, eat, drink);
}

}  // namespace sneaky
