#pragma once

#include "content/sounds/Signal.h"

// Short effects of the hand, the food, the teacher and the shop. Each recipe fills a buffer
// `length` seconds long at any level; the caller sets the level.
namespace content::synth {

/// Three crunchy bites.
Samples Eating(float length);
/// Slurps through a straw with bubbles, in whole slurps so that it loops.
Samples Drinking(float length);
/// A whoosh rising, as the teacher spins round.
Samples DogTurning(float length);
/// A softer whoosh falling, as the teacher turns back to the board.
Samples DogTurnBack(float length);
/// Chalk strokes on the board, in whole strokes so that it loops.
Samples DogWriting(float length);
/// A small rising pop.
Samples HandPick(float length);
/// A small falling pop with a soft thud.
Samples HandDrop(float length);
/// A tap on a plastic cup.
Samples TraSuaCollision(float length);
/// A soft pat of cake on a tray.
Samples BanhNCDCollision(float length);
/// The drawer's click and a two-note chime.
Samples BuyItem(float length);
/// A bright pop.
Samples PickUp(float length);
/// Woof, woof.
Samples DogBark(float length);
/// A button going down: a short wooden tock.
Samples ButtonClick(float length);
/// A coin dropping into the purse: two quick bright chimes.
Samples Coin(float length);
/// A little fanfare rising over a major chord, for a new best score.
Samples NewBestScore(float length);
/// A soft click, for any clip without a recipe of its own.
Samples SoftClick(float length);

}  // namespace content::synth
