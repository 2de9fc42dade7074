/*
 * Checks the test ad service by itself and inside a running world. Calls to the service queue
 * their answers, which reach the listeners at the start of the next world step, or on
 * DeliverCallbacks when no world is used. While a full-screen ad covers the app the world stands
 * still, sound is paused and presses go to the ad through the pointer filter. The helper classes
 * write down what they hear, so a test compares whole lists of callbacks and thereby their order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/AdsInitializationListener.h"
#include "engine/AdsLoadListener.h"
#include "engine/AdsShowListener.h"
#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/InputAction.h"
#include "engine/InputActionAsset.h"
#include "engine/World.h"
#include "platform/ads/AdPointerFilter.h"
#include "platform/ads/TestAdService.h"
#include "platform/headless/HeadlessAudioDevice.h"

namespace {

using engine::AdsShowCompletionState;
using platform::ads::TestAdService;
using platform::ads::TestAdSettings;

constexpr float kFrameTime = 1.0f / 60.0f;

// A mouse placed in screen pixels.
class ScreenPointer final : public engine::PointerSource {
public:
    // Hands over the queued events and leaves the queue empty, so an event is seen by one frame
    // only.
    std::vector<engine::PointerEvent> TakeEvents() override { return std::exchange(_events, {}); }
    engine::Vector2 ScreenPosition() const override { return _position; }
    // Moves the pointer without queuing an event. Down and Up carry no position, so Place has to
    // come first.
    void Place(engine::Vector2 at) { _position = at; }
    void Down() { _events.push_back({engine::PointerEvent::Kind::Down, false, std::nullopt}); }
    void Up() { _events.push_back({engine::PointerEvent::Kind::Up, false, std::nullopt}); }

private:
    std::vector<engine::PointerEvent> _events;
    engine::Vector2 _position;
};

// Hears every callback of the SDK and writes it down as one line.
class RecordingListener : public engine::AdsInitializationListener,
                          public engine::AdsLoadListener,
                          public engine::AdsShowListener {
public:
    // One list for the three interfaces, so the order between, say, a load and an initialisation
    // callback can be checked too. A line holds the kind of callback, then the unit, error or
    // state and the message where there is one.
    std::vector<std::string> Heard;

    void OnInitializationComplete() override { Heard.push_back("initialized"); }
    void OnInitializationFailed(engine::AdsInitializationError error,
                                const std::string& message) override {
        Heard.push_back("initialization failed " + std::string(ToString(error)) + " " + message);
    }
    void OnAdLoaded(const std::string& unit) override { Heard.push_back("loaded " + unit); }
    void OnAdFailedToLoad(const std::string& unit, engine::AdsLoadError error,
                          const std::string& message) override {
        Heard.push_back("load failed " + unit + " " + std::string(ToString(error)) + " " + message);
    }
    void OnShowFailure(const std::string& unit, engine::AdsShowError error,
                       const std::string& message) override {
        Heard.push_back("show failed " + unit + " " + std::string(ToString(error)) + " " + message);
    }
    void OnShowStart(const std::string& unit) override { Heard.push_back("started " + unit); }
    void OnShowClick(const std::string& unit) override { Heard.push_back("clicked " + unit); }
    void OnShowComplete(const std::string& unit, AdsShowCompletionState state) override {
        Heard.push_back("completed " + unit + " " + std::string(ToString(state)));
    }
};

// Plays nothing; remembers when it was paused and resumed.
class PauseRecordingAudio final : public engine::AudioDevice {
public:
    // One entry per SetPaused call, true for a pause. A repeated pause would show up as an extra
    // entry.
    std::vector<bool> Pauses;

    VoiceId Start(std::shared_ptr<const engine::AudioClip>, float, bool, float) override {
        return 1;
    }
    void Stop(VoiceId) override {}
    bool IsPlaying(VoiceId) const override { return false; }
    float Position(VoiceId) const override { return 0.0f; }
    void Advance(float) override {}
    void SetPaused(bool paused) override { Pauses.push_back(paused); }
};

// Shows from the game's side whether frames run: the count goes up by one per frame and stays put
// while the world is covered.
class UpdateCounter : public engine::Component {
public:
    int Updates = 0;

protected:
    void Update() override { ++Updates; }
};

// A world on the test ad service with one component that counts its frames.
class AdWorld : public ::testing::Test {
protected:
    // The service and the pointer filter are handed to the world at construction. The filter
    // stands between the pointer and the world, so that it can keep back presses that belong to an
    // ad.
    explicit AdWorld(TestAdSettings settings = {})
        : ads(settings),
          filter(pointer, ads),
          world({.Audio = audio, .Pointer = &filter, .Ads = &ads}) {
        // Runs when the scene is built and not here, so counter is null until the Step at the end
        // of this constructor.
        world.SetBuildSettings({[this](engine::World& w) {
            counter = &w.CreateObject("Counter").AddComponent<UpdateCounter>();
        }});
        world.LoadScene(0);
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrameTime);
        }
    }

    // Initialised and `unit` loaded, callbacks delivered and forgotten.
    void LoadUnit(const std::string& unit) {
        ads.Initialize("game", true, listener);
        ads.Load(unit, listener);
        // One step delivers the answers to both calls above, so there is no need to wait between
        // initialising and loading.
        Step();
        // Forgotten so that a test can compare the whole list with just the callbacks of its own
        // Show.
        listener.Heard.clear();
    }

    // Members are constructed in this order. The filter refers to pointer and ads, and the world
    // uses audio, filter and ads, so world has to stay below them.
    PauseRecordingAudio audio;
    ScreenPointer pointer;
    TestAdService ads;
    platform::ads::AdPointerFilter filter;
    engine::World world;
    RecordingListener listener;
    UpdateCounter* counter = nullptr;
};

TEST_F(AdWorld, CallbacksWaitForTheStartOfTheNextFrame) {
    ads.Initialize("game", true, listener);
    ads.Load("Interstitial_Android", listener);
    EXPECT_TRUE(listener.Heard.empty()) << "no callback inside the call";
    // Taken before the step to show that delivering callbacks does not cost the game a frame: the
    // same step still updates the component once.
    const int updatesBefore = counter->Updates;
    Step();
    EXPECT_EQ(listener.Heard,
              (std::vector<std::string>{"initialized", "loaded Interstitial_Android"}));
    EXPECT_EQ(counter->Updates, updatesBefore + 1);
}

TEST_F(AdWorld, TheGameStandsStillUnderAFullScreenAdThatCompletesAfterItsDuration) {
    LoadUnit("Interstitial_Android");
    ads.Show("Interstitial_Android", listener);
    // This step brings the ad up, so the time, frame and update counts are read after it and must
    // then stay fixed.
    Step();
    const double gameTime = world.GetTime().GameTime();
    const auto frame = world.GetTime().FrameCount();
    const int updates = counter->Updates;
    // The length of the ad in frames. An ad of 2 seconds, for instance, would take about 120 of
    // them. Stopping two frames short leaves room for rounding in the division and in the summed
    // frame times.
    const int coveredFrames = static_cast<int>(ads.Settings().InterstitialSeconds / kFrameTime);
    Step(coveredFrames - 2);
    EXPECT_TRUE(ads.CoversApp());
    EXPECT_EQ(world.GetTime().GameTime(), gameTime);
    EXPECT_EQ(world.GetTime().FrameCount(), frame);
    EXPECT_EQ(counter->Updates, updates);
    // Even the callback for the start of the ad is held back. It arrives together with the one for
    // its completion once the app runs again.
    EXPECT_TRUE(listener.Heard.empty()) << "the paused app hears nothing";
    EXPECT_EQ(audio.Pauses, std::vector<bool>{true}) << "its sound holds";

    // Crosses the end of the ad with frames to spare, so that the game has resumed, its sound is
    // back on and the waiting callbacks have been delivered.
    Step(4);
    EXPECT_FALSE(ads.CoversApp());
    EXPECT_GT(counter->Updates, updates);
    EXPECT_EQ(audio.Pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(listener.Heard,
              (std::vector<std::string>{"started Interstitial_Android",
                                        "completed Interstitial_Android COMPLETED"}));
}

TEST_F(AdWorld, PressesOnAnAdGoToItAndNeverReachTheGame) {
    engine::InputActionAsset asset(R"({"maps": [{"name": "Player",
        "actions": [{"name": "Press", "type": "Button"}],
        "bindings": [{"path": "<Mouse>/leftButton", "action": "Press"}]}]})");
    asset.Enable();
    struct Counter {
        int Performed = 0;
        void OnPerformed(const engine::InputAction::CallbackContext&) { ++Performed; }
    } game;
    asset.FindAction("Press", true)->Performed.Subscribe(game, &Counter::OnPerformed);
    // Presses and releases in the middle of a rectangle, taken from the layout so that the test
    // holds no pixel positions of the ads.
    const auto click = [&](platform::ads::ScreenRect on) {
        pointer.Place({on.X + on.Width / 2.0f, on.Y + on.Height / 2.0f});
        pointer.Down();
        pointer.Up();
        Step(2);  // the input phase takes the press; the next frame brings the callbacks
    };
    // Also initialises the service, which the banner calls below rely on.
    LoadUnit("Rewarded_Android");
    int clicked = 0;
    engine::BannerLoadOptions load;
    ads.LoadBanner("Banner_Android", load);
    engine::BannerOptions shown;
    shown.clickCallback = [&] { ++clicked; };
    // The options set no position, and the press on the bottom centre rectangle below is expected
    // to hit the banner.
    ads.ShowBanner("Banner_Android", shown);
    Step();

    const platform::ads::TestAdLayout& layout = ads.Layout();
    click(layout.Banner(engine::BannerPosition::BOTTOM_CENTER));
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(game.Performed, 0) << "the banner took the press";

    ads.Show("Rewarded_Android", listener);
    Step();
    // The middle of the ad counts as a click on it and leaves it open. The skip button then closes
    // it, which is reported as SKIPPED and not as COMPLETED.
    click(layout.FullScreen());
    click(layout.SkipButton());
    EXPECT_FALSE(ads.CoversApp());
    EXPECT_EQ(listener.Heard,
              (std::vector<std::string>{"started Rewarded_Android", "clicked Rewarded_Android",
                                        "completed Rewarded_Android SKIPPED"}));
    EXPECT_EQ(game.Performed, 0);

    // A small square in the top left corner, away from the banner, which is still showing. The
    // press that gets through also proves that the action is wired up, so the zeros above mean
    // presses kept back and not a dead subscription.
    click({0.0f, 0.0f, 10.0f, 10.0f});
    EXPECT_EQ(game.Performed, 1) << "a press beside the banner is the game's";
}

TEST(TestAdServiceCloseButton, AFinishedAdWaitsForThePlayerToCloseIt) {
    TestAdSettings settings;
    settings.PlayerCloses = true;
    TestAdService ads(settings);
    RecordingListener listener;
    ads.Initialize("game", true, listener);
    ads.Load("Interstitial_Android", listener);
    // The unit can be shown right after Load, before its callback is delivered. Only the callbacks
    // wait, not the state of the service.
    ads.Show("Interstitial_Android", listener);
    ads.AdvanceCovered(settings.InterstitialSeconds / 2.0f);
    // Close to the top right corner of the 1280 pixel wide screen, while the ad is half way
    // through. It must not close the ad.
    ads.Press({1280.0f - 50.0f, 50.0f});
    EXPECT_TRUE(ads.CoversApp()) << "no close button yet";
    // One and a half durations have now passed. With PlayerCloses set the time running out is not
    // enough, and the ad goes on covering the app.
    ads.AdvanceCovered(settings.InterstitialSeconds);
    EXPECT_TRUE(ads.CoversApp());
    const platform::ads::ScreenRect close = ads.Layout().CloseButton();
    // One pixel inside the corner of the button, so the press hits it whatever its size.
    ads.Press({close.X + 1.0f, close.Y + 1.0f});
    EXPECT_FALSE(ads.CoversApp());
    // There is no world here to start a frame, so the queued callbacks are delivered by hand. The
    // completion is the last of them, after those for initialising, loading and starting.
    ads.DeliverCallbacks();
    EXPECT_EQ(listener.Heard.back(), "completed Interstitial_Android COMPLETED");
}

// Each fault, and each misuse a real SDK refuses, answers through its own callback.
TEST(TestAdServiceFailures, EachFaultAndMisuseIsReportedWithItsKindAndMessage) {
    struct Case {
        const char* Why;
        // Changes the settings of one case. Plain function pointers are enough since the lambdas
        // of the table capture nothing.
        void (*Fault)(TestAdSettings&);
        // Takes the three listener interfaces separately, so a case names just those it passes on.
        void (*Act)(TestAdService&, engine::AdsInitializationListener&, engine::AdsLoadListener&,
                    engine::AdsShowListener&);
        std::string Heard;
    };
    const auto noFault = [](TestAdSettings&) {};
    const std::vector<Case> cases = {
        {"initialisation fault", [](TestAdSettings& s) { s.FailInitialization = true; },
         [](TestAdService& ads, auto& init, auto&, auto&) { ads.Initialize("game", true, init); },
         "initialization failed INTERNAL_ERROR injected fault: initialisation fails"},
        {"no game id", noFault,
         [](TestAdService& ads, auto& init, auto&, auto&) { ads.Initialize("", true, init); },
         "initialization failed INVALID_ARGUMENT the game id is empty"},
        {"load before initialising", noFault,
         [](TestAdService& ads, auto&, auto& load, auto&) {
             ads.Load("Interstitial_Android", load);
         },
         "load failed Interstitial_Android INITIALIZE_FAILED the ads SDK is not initialized"},
        {"load fault", [](TestAdSettings& s) { s.FailLoad = true; },
         [](TestAdService& ads, auto& init, auto& load, auto&) {
             ads.Initialize("game", true, init);
             ads.Load("Rewarded_Android", load);
         },
         "load failed Rewarded_Android NO_FILL injected fault: no ad to load"},
        {"show without a load", noFault,
         [](TestAdService& ads, auto& init, auto&, auto& show) {
             ads.Initialize("game", true, init);
             ads.Show("Rewarded_Android", show);
         },
         "show failed Rewarded_Android NOT_READY Rewarded_Android is not loaded"},
        {"show fault", [](TestAdSettings& s) { s.FailShow = true; },
         [](TestAdService& ads, auto& init, auto& load, auto& show) {
             ads.Initialize("game", true, init);
             ads.Load("Interstitial_Android", load);
             ads.Show("Interstitial_Android", show);
         },
         "show failed Interstitial_Android INTERNAL_ERROR injected fault: the ad cannot show"},
        {"player skips", [](TestAdSettings& s) { s.PlayerSkips = true; },
         [](TestAdService& ads, auto& init, auto& load, auto& show) {
             ads.Initialize("game", true, init);
             ads.Load("Interstitial_Android", load);
             ads.Show("Interstitial_Android", show);
             ads.AdvanceCovered(kFrameTime);
         },
         "completed Interstitial_Android SKIPPED"},
    };
    for (const Case& c : cases) {
        TestAdSettings settings;
        // Applied before the service is constructed from these settings. Settings and service are
        // new for each case, so a fault cannot leak into the next one.
        c.Fault(settings);
        TestAdService ads(settings);
        RecordingListener listener;
        // One object implements all three interfaces and is passed for each, which collects the
        // callbacks in a single list.
        c.Act(ads, listener, listener, listener);
        ads.DeliverCallbacks();
        // Has to be an ASSERT, because back() on an empty list is undefined.
        ASSERT_FALSE(listener.Heard.empty()) << c.Why;
        // Only the last callback is compared. Cases that initialise or load first also hear those
        // succeed before the answer in question.
        EXPECT_EQ(listener.Heard.back(), c.Heard) << c.Why;
    }
}

TEST(TestAdServiceBanner, ABannerLoadFaultReachesTheErrorCallbackAndNothingShows) {
    TestAdSettings settings;
    settings.FailLoad = true;
    TestAdService ads(settings);
    RecordingListener listener;
    ads.Initialize("game", true, listener);
    std::string error;
    engine::BannerLoadOptions load;
    load.errorCallback = [&](const std::string& message) { error = message; };
    ads.LoadBanner("Banner_Android", load);
    // Asked for although the load has failed. It must neither throw nor put up a banner.
    ads.ShowBanner("Banner_Android", {});
    ads.DeliverCallbacks();
    // Compared with the service's own constant, so the wording of the fault can change without
    // touching this test.
    EXPECT_EQ(error, TestAdService::kLoadFault);
    EXPECT_FALSE(ads.ShownBanner());
}

// Writes what it hears into a record that outlives it.
class ListeningComponent : public engine::Component, public engine::AdsInitializationListener {
public:
    // Not owned, and null until the test sets it. It must be set before a callback can arrive,
    // since the handlers use it unchecked.
    std::vector<std::string>* Record = nullptr;
    void OnInitializationComplete() override { Record->push_back("initialized"); }
    void OnInitializationFailed(engine::AdsInitializationError, const std::string&) override {
        Record->push_back("failed");
    }
};

TEST(AdsCallbacks, ACallbackToADestroyedComponentIsDropped) {
    platform::headless::HeadlessAudioDevice audio;
    TestAdService ads;
    engine::World world({.Audio = audio, .Ads = &ads});
    std::vector<std::string> heard;
    auto& doomed = world.CreateObject("Doomed").AddComponent<ListeningComponent>();
    auto& kept = world.CreateObject("Kept").AddComponent<ListeningComponent>();
    doomed.Record = &heard;
    kept.Record = &heard;
    ads.Initialize("game", true, doomed);
    ads.Initialize("game", true, kept);
    // Destroyed after its request was made and before the answer is delivered, which is the moment
    // when a callback would otherwise reach a dead object.
    world.Destroy(doomed.GetGameObject());
    world.Step(kFrameTime);
    // A second frame, so that a callback arriving late would be caught too. The single entry
    // expected below shows that the kept component is served once and the destroyed one not at
    // all.
    world.Step(kFrameTime);
    EXPECT_EQ(heard, (std::vector<std::string>{"initialized"})) << "only the kept one hears";
}

TEST(AdsCallbacks, AWorldWithoutAnAdsServiceHasOneThatIsNotSupported) {
    platform::headless::HeadlessAudioDevice audio;
    engine::World world({audio});
    RecordingListener listener;
    EXPECT_FALSE(world.Ads().IsSupported());
    // Ads() gives a usable service even when the world was built with audio alone, so the game can
    // call it without checking. The load is answered in the usual way, by a failure callback in
    // the next frame.
    world.Ads().Load("Rewarded_Android", listener);
    world.Step(kFrameTime);
    EXPECT_EQ(listener.Heard, (std::vector<std::string>{
                                  "load failed Rewarded_Android INITIALIZE_FAILED ads are not "
                                  "supported on this platform"}));
}

}  // namespace
