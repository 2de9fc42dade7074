/*
 * Switches a gameplay scene between its panels through ShowPanel and drives game time through the
 * world's time scale. Game events set the first panels and start the end screen, whose parts a
 * routine then reveals in turn. Panels and time are separate calls: PauseButton and ContinueButton
 * leave the time scale alone, so a caller that wants both makes both, as the focus handler does.
 */
#include "game/ui/UIGameplayManager.h"

#include "engine/World.h"
#include "game/ads/AdsManager.h"
#include "game/ads/PlayRewardedAds.h"
#include "game/ads/RewardedAdsButton.h"
#include "game/flow/GameManager.h"

namespace sneaky {

void UIGameplayManager::OnCreate() {
    GameManager& gameManager = *GameManager::Instance();
    gameManager.OnGameStart.Subscribe(*this, &UIGameplayManager::InitPanelActive);
    gameManager.OnEndGameUI.Subscribe(*this, &UIGameplayManager::ShowEndGamePanel);
}

void UIGameplayManager::OnDestroy() {
    GameManager& gameManager = *GameManager::Instance();
    gameManager.OnGameStart.Unsubscribe(*this, &UIGameplayManager::InitPanelActive);
    gameManager.OnEndGameUI.Unsubscribe(*this, &UIGameplayManager::ShowEndGamePanel);
}

void UIGameplayManager::ShowEndGamePanel(EndGameType endType) {
    ShowPanel(true, *_endGamePanel);
    ShowTitle(endType);
    _titleText->GetGameObject().SetActive(false);
    _rewardPanel->SetActive(false);
    _bestScore->SetActive(false);
    _continueButton->SetActive(false);
    // An earlier reveal left running would show parts ahead of the new one's timing.
    StopRoutine(_showEndGameStuffRoutine);
    _showEndGameStuffRoutine = StartRoutine(ShowEndGameStuffRoutine());
}

void UIGameplayManager::ShowTitle(EndGameType endType) {
    switch (endType) {
        case EndGameType::TimesUp:
            _titleText->Value = _endByTimesUpTitle;
            break;
        case EndGameType::BeingDetected:
            _titleText->Value = _endByDetectedTitle;
            break;
        case EndGameType::HungryOrThirsty:
            _titleText->Value = _endByHungryThirstyTitle;
            break;
    }
}

engine::Routine UIGameplayManager::ShowEndGameStuffRoutine() {
    // Each wait counts from the step before: with configured waits of 1, 2 and 3 seconds, the
    // parts appear at 1, 2, 4 and 7 seconds.
    co_await engine::WaitForSeconds(1.0f);
    _titleText->GetGameObject().SetActive(true);
    co_await engine::WaitForSeconds(_timeWaitToShowReward);
    _rewardPanel->SetActive(true);
    co_await engine::WaitForSeconds(_timeWaitToShowBestScore);
    _bestScore->SetActive(true);
    co_await engine::WaitForSeconds(_timeWaitToShowContinueButton);
    _continueButton->SetActive(true);
}

void UIGameplayManager::PauseButton() {
    ShowPanel(true, *_pausePanel);
}

void UIGameplayManager::ContinueButton() {
    ShowPanel(true, *_inGamePanel);
}

void UIGameplayManager::TimeFrozing() {
    GetWorld().GetTime().SetTimeScale(0.0f);
}

void UIGameplayManager::TimeFree() {
    GetWorld().GetTime().SetTimeScale(1.0f);
}

void UIGameplayManager::PlayDoubleMoneyAdsButton() {
    AdsManager& ads = *AdsManager::Instance();
    // Set before the ad is shown, so that the type is in place by the time the ad can pay.
    ads.PlayRewardedAds->SetRewardedType(RewardedType::doubleMoney);
    ads.RewardedAds->ShowRewardedAd();
    ads.RewardedAds->LoadRewardedAd();
}

void UIGameplayManager::OnApplicationFocus(bool hasFocus) {
    // Only while the in-game panel is up: on the end panel, a loss of focus would otherwise swap
    // in the pause panel and freeze the reveal's waits.
    if (!hasFocus && _inGamePanel->ActiveSelf()) {
        PauseButton();
        TimeFrozing();
    }
}

}  // namespace sneaky
