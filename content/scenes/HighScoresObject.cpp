/*
 * Creates the leaderboard client on its own object, fills it from the content data and returns it,
 * so the caller can reach that object.
 */
#include "content/scenes/HighScoresObject.h"

namespace content {

sneaky::HighScores& BuildHighScoresObject(engine::World& world, const ContentData& data) {
    auto& client = world.CreateObject("HighScores").AddComponent<sneaky::HighScores>();
    client.webURL = data.Leaderboard.webURL;
    client.publicCode = data.Leaderboard.publicCode;
    client.privateCode = data.Leaderboard.privateCode;
    client.SetTopTen(data.TopTen);
    return client;
}

}  // namespace content
