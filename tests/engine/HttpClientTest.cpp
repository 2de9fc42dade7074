/*
 * Drives HTTP requests made from routines through a fake transport and checks when each routine
 * resumes, with what result, and what happens when it is stopped or no network exists. A routine
 * awaits the world's client, the test finishes the request on the transport by id, and a later
 * step or settle hands the result back. The routine then notes the result with the current frame
 * number, which is how the tests pin down the moment of resumption. A last test covers URL
 * escaping by itself.
 */
#include "engine/HttpClient.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/UrlEscape.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"

namespace {

// A transport whose requests finish when the test says so.
class ScriptedTransport : public engine::HttpTransport {
public:
    std::vector<std::string> Urls;
    std::vector<engine::HttpRequestId> Cancelled;
    int Polls = 0;

    // The id is the number of URLs so far, so the first request gets 1 and the second 2; tests
    // pass these ids to Finish.
    engine::HttpRequestId Get(const std::string& url) override {
        Urls.push_back(url);
        return Urls.size();
    }
    void Poll() override { ++Polls; }
    // Hands a result out once: it is erased on being taken, and an unfinished or already taken id
    // gives nullopt.
    std::optional<engine::HttpResult> TakeResult(engine::HttpRequestId id) override {
        const auto found = _finished.find(id);
        if (found == _finished.end()) {
            return std::nullopt;
        }
        auto result = found->second;
        _finished.erase(found);
        return result;
    }
    void Cancel(engine::HttpRequestId id) override { Cancelled.push_back(id); }

    void Finish(engine::HttpRequestId id, engine::HttpResult result) { _finished[id] = result; }

private:
    std::map<engine::HttpRequestId, engine::HttpResult> _finished;
};

struct Outcome {
    std::int64_t Frame = 0;
    engine::HttpResult Result;
};

// Takes the URL by value so that the coroutine keeps its own copy across the suspension; the world
// and outcomes are references and must outlive the routine.
engine::Routine Fetch(engine::World& world, std::string url, std::vector<Outcome>& outcomes) {
    const engine::HttpResult result = co_await world.Http().Get(url);
    // The frame count is read after the await, so it is the frame of resumption, not of the
    // request.
    outcomes.push_back({world.GetTime().FrameCount(), result});
}

class EngineHttp : public ::testing::Test {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(1.0f / 60.0f);
        }
    }

    platform::headless::HeadlessAudioDevice audio;
    ScriptedTransport transport;
    std::vector<Outcome> outcomes;
    // Declared after the audio device, transport and outcomes, so it is destroyed before them,
    // while what it and its routines refer to still exists.
    engine::World world{{audio, nullptr, nullptr, &transport}};
    engine::Component& owner = world.CreateObject("Owner").AddComponent<engine::Component>();
};

TEST_F(EngineHttp, ARoutineResumesInTheFirstRoutinePhaseThatFindsItsRequestFinished) {
    Step();
    // A zero time scale shows that requests complete even while game time stands still.
    world.GetTime().SetTimeScale(0.0f);
    owner.StartRoutine(Fetch(world, "http://a/quick", outcomes));
    owner.StartRoutine(Fetch(world, "http://a/slow", outcomes));
    transport.Finish(1, {200, "quick", ""});
    EXPECT_TRUE(outcomes.empty());
    // The first step was frame 1, so these are frames 2 to 4 and the quick request resumes in 2;
    // the slow one, finished afterwards, resumes in frame 5.
    Step(3);
    transport.Finish(2, {404, "", "404 Not Found"});
    Step();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].Frame, 2);
    EXPECT_EQ(outcomes[0].Result.Body, "quick");
    EXPECT_EQ(outcomes[1].Frame, 5);
    EXPECT_EQ(outcomes[1].Result.Error, "404 Not Found");
    EXPECT_EQ(world.Http().RunningCount(), 0u);

    const int polls = transport.Polls;
    Step(10);
    EXPECT_EQ(transport.Polls, polls) << "an idle network is not polled";
}

// Never ends by itself; it counts the times a next-frame wait is over, which exposes a settle that
// resumes more than requests.
engine::Routine CountFrames(int& frames) {
    for (;;) {
        co_await engine::NextFrame();
        ++frames;
    }
}

TEST_F(EngineHttp, SettlingRequestsResumesTheirRoutinesAloneWithNoClockMoving) {
    Step();
    owner.StartRoutine(Fetch(world, "http://a/upload", outcomes));
    int frames = 0;
    owner.StartRoutine(CountFrames(frames));
    Step();
    const double gameTime = world.GetTime().GameTime();
    const std::int64_t frame = world.GetTime().FrameCount();

    // With the request unfinished, settling returns without resuming the routine instead of
    // waiting for it.
    world.SettleRequests();
    EXPECT_TRUE(outcomes.empty()) << "still running";
    transport.Finish(1, {200, "done", ""});
    world.SettleRequests();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].Frame, frame);
    EXPECT_EQ(outcomes[0].Result.Body, "done");
    EXPECT_EQ(world.Http().RunningCount(), 0u);
    EXPECT_EQ(world.GetTime().FrameCount(), frame);
    EXPECT_EQ(world.GetTime().GameTime(), gameTime);
    EXPECT_EQ(frames, 1) << "a routine waiting for the next frame stays put";
}

TEST_F(EngineHttp, AStoppedRoutineAbandonsItsTransfer) {
    owner.StartRoutine(Fetch(world, "http://a/", outcomes));
    // Destroying the owner stops its routine; the step that follows must cancel request 1 and
    // leave no outcome.
    world.Destroy(owner.GetGameObject());
    Step();
    EXPECT_EQ(transport.Cancelled, std::vector<engine::HttpRequestId>{1});
    EXPECT_EQ(world.Http().RunningCount(), 0u);
    EXPECT_TRUE(outcomes.empty());
}

TEST(EngineHttpWithoutNetwork, EveryRequestFailsOnTheNextFrame) {
    platform::headless::HeadlessAudioDevice audio;
    engine::World world({audio});
    engine::Component& owner = world.CreateObject("Owner").AddComponent<engine::Component>();
    std::vector<Outcome> outcomes;
    // Makes the request start after frame 1, so the failure is expected in frame 2.
    world.Step(1.0f / 60.0f);
    owner.StartRoutine(Fetch(world, "http://a/", outcomes));
    world.Step(1.0f / 60.0f);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].Frame, 2);
    EXPECT_EQ(outcomes[0].Result.Error, "no network");
}

TEST(EngineUrlEscape, ReservedAndOutsideBytesArePercentEscapedInLowercase) {
    // A space becomes "+", so a literal "+" must become "%2b" to stay distinct. Escaping works on
    // bytes: the two UTF-8 bytes of "ê" give "%c3%aa".
    const std::pair<std::string, std::string> cases[] = {
        {"Tom & Jo", "Tom+%26+Jo"},
        {"", ""},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`",
         "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"Az09-_.~*()", "Az09-_.~*()"},
        {"Lê\tVy\x7f", "L%c3%aa%09Vy%7f"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(engine::EscapeUrl(text), escaped) << text;
    }
}

}  // namespace
