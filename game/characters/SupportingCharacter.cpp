/*
 * Switches one classmate's animator flag and sound together. Both components are looked up once at
 * creation, so neither switch may be called before OnCreate has run.
 */
#include "game/characters/SupportingCharacter.h"

#include "engine/GameObject.h"

namespace sneaky {

void SupportingCharacter::OnCreate() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
    _noisySound = GetGameObject().GetComponent<engine::AudioSource>();
}

void SupportingCharacter::NoisyAnimation() {
    _animator->SetBool("isNoisy", true);
    _noisySound->Play();
}

void SupportingCharacter::SilenceAnimation() {
    _animator->SetBool("isNoisy", false);
    _noisySound->Stop();
}

}  // namespace sneaky
