#include "game/data/PlayerDataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Log.h"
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
bool PlayerDataManager::UpdateBestScore(float newScore) {
    const SaveLock lock;
    GetPlayerData();
    if (!std::isfinite(newScore) || !(newScore > _playerData.BestScore)) {
        return false;
    }
    const PlayerDataJson before = _playerData;
    _playerData.BestScore = newScore;
    return Save(before);
}

void PlayerDataManager::AddMoney(int money) {
    const SaveLock lock;
    GetPlayerData();
    const PlayerDataJson before = _playerData;
    _playerData.Money = std::max(0, SaturatingAdd(_playerData.Money, money));
    Save(before);
}

bool PlayerDataManager::ReduceMoney(int money) {
    const SaveLock lock;
    GetPlayerData();
    const PlayerDataJson before = _playerData;
    const std::int32_t remaining = SaturatingAdd(before.Money, -static_cast<std::int64_t>(money));
    if (remaining < 0) {
        engine::Log("Not enough money to reduce");
        return false;
    }
    _playerData.Money = remaining;
    return Save(before);
}

// A change that could not be saved is undone, so that the copy matches the file: a purchase does
// not go through and a best is not reported as saved.
bool PlayerDataManager::Save(const PlayerDataJson& before) {
    if (JsonWork::WriteJsonPlayerData(_playerData)) {
        return true;
    }
    _playerData = before;
    return false;
}

void PlayerDataManager::SetPlayerItems(const DOItem& item) {
    _playerItems.SetItems(item);
}

void PlayerDataManager::SetPlayerItems(const DOItem& hair, const DOItem& eat, const DOItem& drink) {
    _playerItems.SetItems(hair, eat, drink);
}

}  // namespace sneaky
