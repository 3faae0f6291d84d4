// The frame loop delivers network answers once per frame, right after input, and moves what
// the frame sent on at its end.
#include "engine/engine.h"
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingPlatform final : public engine::Platform {
public:
    explicit RecordingPlatform(std::vector<std::string>& steps) : steps_(steps) {}
    void process_input(engine::Engine&) override { steps_.push_back("input"); }
    void draw(engine::Engine&) override { steps_.push_back("draw"); }
    void apply(const engine::DeviceSettings&) override {}

private:
    std::vector<std::string>& steps_;
};

class RecordingClient final : public engine::HttpClient {
public:
    explicit RecordingClient(std::vector<std::string>& steps) : steps_(steps) {}
    void send(engine::HttpRequest, ResultCallback, ErrorCallback) override {}
    void poll() override { steps_.push_back("network"); }
    void advance() override { steps_.push_back("advance"); }
    std::size_t in_flight() const override { return 0; }

private:
    std::vector<std::string>& steps_;
};

TEST(EngineNetwork, EachFramePollsTheNetworkAfterInputAndAdvancesItLastUntilItIsUnset) {
    std::vector<std::string> steps;
    RecordingPlatform platform(steps);
    RecordingClient client(steps);
    engine::SeededRandom random(1);
    engine::Engine engine(platform, random);

    engine.tick(0.1);
    engine.set_network(&client);
    engine.tick(0.1);
    engine.tick(0.1);
    engine.set_network(nullptr);
    engine.tick(0.1);

    EXPECT_EQ(steps,
              (std::vector<std::string>{"input", "draw", "input", "network", "draw", "advance",
                                        "input", "network", "draw", "advance", "input", "draw"}));
}

// A client without an advance of its own (the game's with no backend) is polled every frame and
// its base advance is called once, then left out of the frames.
class PollingClient final : public engine::HttpClient {
public:
    void send(engine::HttpRequest, ResultCallback, ErrorCallback) override {}
    void poll() override { ++polls; }
    std::size_t in_flight() const override { return 0; }
    int polls = 0;
};

TEST(EngineNetwork, AClientWithoutAnAdvanceOfItsOwnIsLeftOutOfTheFramesEnds) {
    std::vector<std::string> steps;
    RecordingPlatform platform(steps);
    PollingClient client;
    engine::SeededRandom random(1);
    engine::Engine engine(platform, random);
    engine.set_network(&client);
    EXPECT_FALSE(client.advance_unused());
    for (int frame = 0; frame < 3; ++frame) {
        engine.tick(0.1);
    }
    EXPECT_TRUE(client.advance_unused());
    EXPECT_EQ(client.polls, 3);
}

} // namespace
