#pragma once

// Drawing order of the classroom's layers, back to front.
namespace content::sorting {

inline constexpr int kWall = 0;
inline constexpr int kBoard = 10;
inline constexpr int kTeacher = 20;
inline constexpr int kClassmates = 30;
inline constexpr int kCat = 40;
// The arm, and the paw once let go, disappear behind the desk.
inline constexpr int kPawBehindDesk = 45;
inline constexpr int kDesk = 50;
// The paw lying on the desk before the first press.
inline constexpr int kPawOnDesk = 55;
inline constexpr int kFood = 60;
// A pressed paw grips the food from in front.
inline constexpr int kPawGripping = 65;
// The first game's guide paw drags its food over everything on the desk.
inline constexpr int kGuide = 70;
inline constexpr int kMarker = 80;
inline constexpr int kMeterCard = 89;
inline constexpr int kMeters = 90;
inline constexpr int kEndObjects = 110;

}  // namespace content::sorting
