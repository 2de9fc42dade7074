#pragma once

#include "engine/Vector2.h"
#include "engine/Vector3.h"

// Where things stand in the classroom, in world units. The camera shows 10 units of height
// centred on the origin (16:9 shows about 17.8 units of width); y grows upwards. The player sits
// at the back: the board and the teacher are at the top, the cat's desk at the bottom.
namespace content::layout {

inline constexpr float kCameraHalfHeight = 5.0f;

inline constexpr engine::Vector3 kBoard{0.0f, 3.0f, 5.0f};
inline constexpr engine::Vector2 kBoardSize{9.0f, 3.0f};
inline constexpr engine::Vector3 kTeacher{3.2f, 2.2f, 0.0f};
inline constexpr engine::Vector2 kTeacherSize{2.4f, 3.2f};

// The teacher sees the room above the desk tops: food lying on the desk is hidden behind it.
inline constexpr engine::Vector3 kVision{0.0f, 0.8f, 0.0f};
inline constexpr engine::Vector2 kVisionSize{17.8f, 3.6f};

// Low enough that the desk in front hides the bottom of the cat: it sits at its desk.
inline constexpr engine::Vector3 kCat{-1.5f, -1.2f, 0.0f};
inline constexpr engine::Vector2 kCatSize{2.6f, 2.6f};
inline constexpr engine::Vector3 kMouthOffset{0.05f, 0.35f, 0.0f};
inline constexpr float kMouthRadius = 0.35f;
inline constexpr engine::Vector3 kDrinkPointOffset{0.45f, 0.3f, 0.0f};
inline constexpr engine::Vector3 kHairOffset{0.0f, 1.05f, 0.0f};
inline constexpr engine::Vector2 kHairSize{1.6f, 1.0f};

// The desk top the food rests on; its top edge is at y = -2.4.
inline constexpr engine::Vector3 kDesk{0.0f, -3.7f, 0.0f};
inline constexpr engine::Vector2 kDeskSize{17.8f, 2.6f};
inline constexpr engine::Vector3 kTray{1.6f, -2.1f, 0.0f};
inline constexpr engine::Vector2 kTraySize{2.2f, 0.6f};
inline constexpr engine::Vector2 kPieceSize{0.7f, 0.5f};
inline constexpr engine::Vector2 kPieceColliderSize{0.6f, 0.4f};
inline constexpr engine::Vector3 kCup{4.2f, -1.9f, 0.0f};
inline constexpr engine::Vector2 kCupSize{0.7f, 1.0f};

inline constexpr float kPawRadius = 0.35f;
inline constexpr engine::Vector3 kPawStart{0.0f, -3.0f, 0.0f};
inline constexpr engine::Vector2 kPawSize{0.9f, 0.9f};
// The paw's look rests here, hidden behind the desk, while the paw is not pressed.
inline constexpr engine::Vector3 kPawHome{0.0f, -3.3f, 0.0f};
// Until the first press it lies on the desk between the cat and the tray, in sight.
inline constexpr engine::Vector3 kPawOnDesk{0.2f, -2.3f, 0.0f};
inline constexpr engine::Vector3 kPawGripOffset{0.0f, -0.35f, 0.0f};
// The arm hangs from the wrist, long enough to reach behind the desk from the top of the view.
inline constexpr engine::Vector2 kPawArmSize{0.5f, 6.0f};
inline constexpr engine::Vector3 kPawArmOffset{0.0f, -3.1f, 0.0f};

// The meters sit on a card of their own below the bunting, over the left window, so that
// neither the bunting nor the window frame runs through them; their labels stay big enough to
// read when a phone's smallest landscape window shows the view at half size.
inline constexpr engine::Vector3 kMeterCard{-6.6f, 3.65f, 0.0f};
inline constexpr engine::Vector2 kMeterCardSize{4.3f, 1.5f};
inline constexpr engine::Vector3 kHungerMeter{-6.1f, 4.0f, 0.0f};
inline constexpr engine::Vector3 kThirstMeter{-6.1f, 3.3f, 0.0f};
inline constexpr engine::Vector2 kMeterSize{2.0f, 0.38f};
inline constexpr float kMeterLabelOffset = -1.15f;  // the label's right edge, from the bar's centre
inline constexpr float kMeterFontSize = 0.4f;
inline constexpr float kWarningIconOffset = 1.35f;

inline constexpr engine::Vector3 kEndObjects{0.0f, 0.5f, -1.0f};
inline constexpr engine::Vector2 kEndObjectSize{8.0f, 4.0f};

}  // namespace content::layout
