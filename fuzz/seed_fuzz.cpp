// Seed documents applied to a service that holds data already: a refused one names what is
// wrong and changes nothing; an applied one reads back through the client routes.
#include "fuzz/fuzz_support.h"
#include "server/api/backend_api.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

using nlohmann::json;

backend_service::ApiSettings settings() {
    backend_service::ApiSettings settings;
    settings.password_limits = backend_service::auth::PasswordLimits::cheapest();
    settings.log = [](const std::string& line) {
        fuzz::fail("the service logged a failure", line);
    };
    return settings;
}

json call(backend_service::BackendApi& api, const std::string& route, const json& body,
          const std::string& ticket) {
    const backend_service::ApiResponse response = api.handle({route, body.dump(), ticket, ""});
    fuzz::check(response.status == 200, "a client read failed", response.body);
    return json::parse(response.body).at("data");
}

// The title and publisher data a player reads under "Kept" and the keys the seed names.
json shared_data(backend_service::BackendApi& api, const std::string& ticket, const json& seed) {
    json read = json::object();
    for (const auto& [part, route] : {std::pair{"titleData", "Client/GetTitleData"},
                                      std::pair{"publisherData", "Client/GetPublisherData"}}) {
        json keys = json::array({"Kept"});
        if (seed.contains(part) && seed.at(part).is_object()) {
            for (const auto& item : seed.at(part).items()) {
                keys.push_back(item.key());
            }
        }
        read[part] = call(api, route, {{"Keys", keys}}, ticket).at("Data");
    }
    return read;
}

void check_seed(backend_service::BackendApi& api, const json& seed) {
    api.apply_seed({{"titleData", {{"Kept", "title"}}}, {"publisherData", {{"Kept", "pub"}}}});
    const std::string ticket =
        call(api, "Client/LoginWithCustomID", {{"CustomId", "seed"}, {"CreateAccount", true}}, "")
            .at("SessionTicket");
    const json before = shared_data(api, ticket, seed);
    try {
        api.apply_seed(seed);
    } catch (const std::runtime_error& error) {
        fuzz::check(std::string_view(error.what()).starts_with("seed: "),
                    "a refusal does not say it is the seed's", error.what());
        fuzz::check(shared_data(api, ticket, seed) == before, "a refused seed changed data",
                    error.what());
        return;
    }
    const json after = shared_data(api, ticket, seed);
    for (const char* part : {"titleData", "publisherData"}) {
        if (!seed.contains(part)) {
            fuzz::check(after.at(part) == before.at(part), "a part the seed left out changed");
            continue;
        }
        const json& given = seed.at(part);
        // Two keys that trim to one leave it open which value won.
        bool as_written = true;
        for (const auto& item : given.items()) {
            as_written = as_written && fuzz::stored_as_written(item.key());
        }
        if (!as_written) {
            continue;
        }
        for (const auto& [key, value] : given.items()) {
            const json& read = after.at(part);
            if (value.is_string()) {
                fuzz::check(read.contains(key) && read.at(key) == value,
                            "a seeded value does not read back", key);
            } else {
                fuzz::check(!read.contains(key), "a key the seed removed reads back", key);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const json seed = json::parse(fuzz::as_text(data, size), nullptr, false);
    if (seed.is_discarded()) {
        return 0; // the program that reads a seed file refuses it before the service sees it
    }
    backend_service::BackendApi api(":memory:", settings()); // a fresh database per input
    check_seed(api, seed);
    return 0;
}
