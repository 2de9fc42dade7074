#pragma once

#include <cstdint>

namespace sneaky {

/// Why a game ended; carried by OnEndGame and OnEndGameUI.
enum class EndGameType : std::int32_t {
    HungryOrThirsty = 0,  // a meter of the cat ran empty
    BeingDetected = 1,    // the teacher saw food while facing the class
    TimesUp = 2,          // the class time is over (story mode)
};

}  // namespace sneaky
