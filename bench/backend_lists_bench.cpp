// The heaviest lists one request may carry, through BackendApi::handle on one thread: every
// other request waits on the route lock while one of these runs, so their time is the stall a
// bystander sees. Each benchmark's argument is the length of the list; a list over the service's
// limit is refused, and its time is then that of the refusal.
//   StatisticNames: a player with `statistics_per_player` statistics asks for N names.
//   RepeatedKey: GetUserData naming one key N times.
//   DistinctKeys: GetUserData naming N keys of a player who holds `keys_per_player` keys.
#include "server/api/backend_api.h"
#include "server/api/data_limits.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using backend_service::BackendApi;
using nlohmann::json;
namespace limits = backend_service::limits;

struct Service {
    Service() {
        folder = fs::temp_directory_path() / ("florimbo-lists-bench-" + std::to_string(::getpid()) +
                                              "-" + std::to_string(++count));
        fs::remove_all(folder);
        backend_service::ApiSettings settings;
        settings.log = [](const std::string&) {};
        api = std::make_unique<BackendApi>(folder / "backend.db", settings);
        api->apply_seed({{"titleSettings", {{"allowClientToPostPlayerStatistics", true}}}});
        const json login = {{"CustomId", "bench"}, {"CreateAccount", true}};
        ticket = json::parse(call("Client/LoginWithCustomID", login))["data"]["SessionTicket"];
    }
    ~Service() {
        api.reset();
        fs::remove_all(folder);
    }

    std::string call(const std::string& route, const json& body) {
        const auto answer = api->handle({route, body.dump(), ticket, ""});
        if (answer.status != 200 && answer.status != 400) {
            throw std::runtime_error(route + ": " + answer.body);
        }
        return answer.body;
    }

    inline static int count = 0;
    fs::path folder;
    std::unique_ptr<BackendApi> api;
    std::string ticket;
};

// Times one request over and over; reports whether it was refused and its answer's size.
void measure(benchmark::State& state, Service& service, const std::string& route,
             const json& body) {
    std::string answer;
    for (auto _ : state) {
        answer = service.call(route, body);
    }
    state.counters["refused"] = json::parse(answer).value("code", 0) == 400 ? 1 : 0;
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
}

json numbered(const std::string& prefix, std::int64_t count) {
    json list = json::array();
    for (std::int64_t i = 0; i < count; ++i) {
        list.push_back(prefix + std::to_string(i));
    }
    return list;
}

void BM_StatisticNames(benchmark::State& state) {
    Service service;
    const auto held = static_cast<int>(limits::statistics_per_player);
    for (int first = 0; first < held; first += static_cast<int>(limits::statistics_per_update)) {
        json updates = json::array();
        for (int i = first;
             i < std::min(held, first + static_cast<int>(limits::statistics_per_update)); ++i) {
            updates.push_back({{"StatisticName", "stat" + std::to_string(i)}, {"Value", i}});
        }
        service.call("Client/UpdatePlayerStatistics", {{"Statistics", updates}});
    }
    measure(state, service, "Client/GetPlayerStatistics",
            {{"StatisticNames", numbered("stat", state.range(0))}});
}
BENCHMARK(BM_StatisticNames)
    ->Arg(static_cast<int>(limits::statistic_names_per_request))
    ->Arg(40'000)
    ->Unit(benchmark::kMillisecond);

void BM_RepeatedKey(benchmark::State& state) {
    Service service;
    service.call("Client/UpdateUserData", {{"Data", {{"key", "value"}}}});
    measure(state, service, "Client/GetUserData",
            {{"Keys", json(std::vector<std::string>(state.range(0), "key"))}});
}
BENCHMARK(BM_RepeatedKey)
    ->Arg(static_cast<int>(limits::keys_per_read))
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

void BM_DistinctKeys(benchmark::State& state) {
    Service service;
    const auto held = static_cast<int>(limits::keys_per_player);
    for (int first = 0; first < held; first += static_cast<int>(limits::keys_per_update)) {
        json data = json::object();
        for (int i = first; i < first + static_cast<int>(limits::keys_per_update); ++i) {
            data["key" + std::to_string(i)] = std::string(100, 'v');
        }
        service.call("Client/UpdateUserData", {{"Data", data}});
    }
    measure(state, service, "Client/GetUserData", {{"Keys", numbered("key", state.range(0))}});
}
BENCHMARK(BM_DistinctKeys)
    ->Arg(static_cast<int>(limits::keys_per_read))
    ->Unit(benchmark::kMillisecond);

} // namespace
