#include "game/data/PlayerDataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Log.h"
#include "game/data/JsonWork.h"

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

bool PlayerDataManager::UpdateBestScore(float newScore) {
    GetPlayerData();
    if (!std::isfinite(newScore) || !(newScore > _playerData.BestScore)) {
        return false;
    }
    _playerData.BestScore = newScore;
    JsonWork::WriteJsonPlayerData(_playerData);
    return true;
}

void PlayerDataManager::AddMoney(int money) {
    GetPlayerData();
    _playerData.Money = SaturatingAdd(_playerData.Money, money);
    JsonWork::WriteJsonPlayerData(_playerData);
}

bool PlayerDataManager::ReduceMoney(int money) {
    GetPlayerData();
    const std::int32_t before = _playerData.Money;
    const std::int32_t remaining = SaturatingAdd(before, -static_cast<std::int64_t>(money));
    if (remaining < 0) {
        engine::Log("Not enough money to reduce");
        return false;
    }
    _playerData.Money = remaining;
    if (!JsonWork::WriteJsonPlayerData(_playerData)) {
        // A purchase must not go through when the money it takes could not be saved.
        _playerData.Money = before;
        return false;
    }
    return true;
}

void PlayerDataManager::SetPlayerItems(const DOItem& item) {
    _playerItems.SetItems(item);
}

void PlayerDataManager::SetPlayerItems(const DOItem& hair, const DOItem& eat, const DOItem& drink) {
    _playerItems.SetItems(hair, eat, drink);
}

}  // namespace sneaky
