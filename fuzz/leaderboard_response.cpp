// Any text as the leaderboard's top-ten response: the client takes it into the top ten or logs
// why not, through the same frames and transport calls as a real fetch.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/HttpTransport.h"
#include "engine/World.h"
#include "game/leaderboard/DOTopTenPlayer.h"
#include "game/leaderboard/HighScores.h"
#include "platform/headless/HeadlessAudioDevice.h"

namespace {

// Answers every request at once with the body of the current input.
class CannedTransport final : public engine::HttpTransport {
public:
    engine::HttpRequestId Get(const std::string&) override { return ++_last; }
    void Poll() override {}
    std::optional<engine::HttpResult> TakeResult(engine::HttpRequestId id) override {
        if (id != _last || _taken == _last) {
            return std::nullopt;
        }
        _taken = _last;
        return engine::HttpResult{200, Body, ""};
    }
    void Cancel(engine::HttpRequestId) override {}

    std::string Body;

private:
    engine::HttpRequestId _last = 0;
    engine::HttpRequestId _taken = 0;
};

struct Client {
    Client() : world({audio, nullptr, nullptr, &transport}) {
        world.SetBuildSettings({[this](engine::World& w) {
            highScores = &w.CreateObject("HighScores").AddComponent<sneaky::HighScores>();
            highScores->webURL = "http://localhost/lb/";
            highScores->publicCode = "public";
            highScores->privateCode = "private";
            highScores->SetTopTen(topTen);
        }});
        world.LoadScene(0);
        world.Step(kFrameTime);
    }

    static constexpr float kFrameTime = 1.0f / 60.0f;
    platform::headless::HeadlessAudioDevice audio;
    CannedTransport transport;
    engine::World world;
    std::shared_ptr<sneaky::DOTopTenPlayer> topTen = std::make_shared<sneaky::DOTopTenPlayer>();
    sneaky::HighScores* highScores = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Client client;
    client.transport.Body.assign(reinterpret_cast<const char*>(data), size);
    client.highScores->DownloadScores();
    for (int frame = 0; frame < 3; ++frame) {
        client.world.Step(Client::kFrameTime);
    }
    return 0;
}
