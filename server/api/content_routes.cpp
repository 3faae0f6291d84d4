// Title news, content download addresses, push registrations and the server-side functions.
#include "server/api/api_error.h"
#include "server/api/content_files.h"
#include "server/api/data_limits.h"
#include "server/api/economy_rules.h"
#include "server/api/route_handlers.h"
#include "server/api/title_settings.h"
#include "server/api/utc_time.h"
#include "server/auth/secure_random.h"

#include <algorithm>
#include <array>

namespace backend_service::routes {

namespace {

// The functions ExecuteCloudScript can run, each written here; the operator enables them by name.
using CloudFunction = nlohmann::json (*)(RouteCall&, const nlohmann::json& parameter);

// Answers the title news, content address, push registration and cloud function requests. Each
// route reads its fields, calls check(), and only then reads or writes the store; writes are
// wrapped in a transaction. Cloud functions come from one fixed table: a name has to be in that
// table and also in the operator's stored list before execute_cloud_script runs it. Download
// addresses are only built here, from the signing key held in the service state, which the
// download must be checked against later.
nlohmann::json cloud_echo(RouteCall&, const nlohmann::json& parameter) {
    return parameter;
}

// Uses the request's own time rather than reading the clock again, so it agrees with other times
// taken from call.now in the same request.
nlohmann::json cloud_server_time(RouteCall& call, const nlohmann::json&) {
    return utc_text(call.now);
}

// This is the same count that grant_item holds against the limit of items per player.
nlohmann::json cloud_inventory_count(RouteCall& call, const nlohmann::json&) {
    return call.store().item_count(call.player().number);
}

struct NamedCloudFunction {
    std::string_view name;
    CloudFunction function;
};

// The single list of runnable functions: an entry added here shows up in cloud_function_names and
// can be run once the operator's setting names it. The array size follows from the entries.
constexpr std::array cloud_functions = {
    NamedCloudFunction{"echo", cloud_echo},
    NamedCloudFunction{"serverTime", cloud_server_time},
    NamedCloudFunction{"inventoryCount", cloud_inventory_count},
};

// The two platform routes differ only in the platform text stored beside the token. A token of
// 1024 bytes passes, and one of 1025 is noted and stops at check().
nlohmann::json register_push(RouteCall& call, std::string_view platform) {
    RequestFields& f = call.fields;
    const std::string token = f.required_text("DeviceToken");
    if (token.size() > 1024) {
        f.note("DeviceToken", "The DeviceToken field may be at most 1024 bytes.");
    }
    // The values of these two fields are dropped: they have no effect on what is stored.
    f.text("ConfirmationMessage");
    f.flag("SendPushNotificationConfirmation");
    f.check();
    auto transaction = call.store().begin();
    call.store().put_push_registration(call.player().number, platform, token);
    transaction.commit();
    return nlohmann::json::object();
}

} // namespace

// The returned span points into the static array, which is filled on the first call and lives
// until the program ends. A plain local array would leave the caller with a dangling span.
std::span<const std::string_view> cloud_function_names() {
    static const auto names = [] {
        std::array<std::string_view, cloud_functions.size()> listed{};
        for (std::size_t i = 0; i < cloud_functions.size(); ++i) {
            listed[i] = cloud_functions[i].name;
        }
        return listed;
    }();
    return names;
}

nlohmann::json get_title_news(RouteCall& call) {
    RequestFields& f = call.fields;
    // An absent Count reads 10 entries; 0 is accepted, and the top is 100.
    const auto count = f.integer("Count", 0, limits::max_news).value_or(limits::default_news);
    f.check();
    nlohmann::json news = nlohmann::json::array();
    for (const store::NewsRecord& item : call.store().news(count)) {
        news.push_back({{"NewsId", item.news_id},
                        {"Timestamp", item.timestamp},
                        {"Title", item.title},
                        {"Body", item.body}});
    }
    return {{"News", news}};
}

nlohmann::json admin_add_news(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string title = f.required_text("Title");
    const std::string body = f.required_text("Body");
    const auto timestamp = f.text("Timestamp");
    // The request's time stands unless a valid Timestamp replaces it. An invalid one is noted, so
    // check() ends the request before the news is stored under the wrong time.
    std::string when = utc_text(call.now);
    if (timestamp) {
        if (const auto parsed = economy::normalised_news_time(*timestamp)) {
            when = *parsed;
        } else {
            f.note("Timestamp", "The Timestamp field must be a UTC time such as "
                                "2024-05-01T12:00:00Z.");
        }
    }
    f.check();
    // The id is drawn here rather than by the store, so the answer can return it.
    const store::NewsRecord news{auth::random_id(), when, title, body};
    auto transaction = call.store().begin();
    call.store().add_news(news);
    transaction.commit();
    return {{"NewsId", news.news_id}};
}

nlohmann::json get_content_download_url(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string key = f.required_text("Key");
    const std::string method = f.text("HttpMethod").value_or("GET");
    if (method != "GET") {
        f.note("HttpMethod", "The HttpMethod field must be GET.");
    }
    f.flag("ThruCDN"); // there is no CDN: the service serves the file itself
    f.check();
    const ServiceState& state = call.state;
    // content_file is called for its verdict alone; the path it finds is not used. Passing it also
    // means the key has only characters that content_path can put in an address unescaped. Without
    // a base_url no full address can be built, and the client gets the same error.
    if (!content_file(state.settings.content_dir, key) || !state.settings.base_url) {
        throw ApiError(ApiErrorName::FileNotFound, "The title has no content file of that key");
    }
    // The lifetime of one hour adds 3,600,000 ms to the request's time.
    const std::int64_t expires = epoch_ms(call.now + content_url_lifetime);
    return {
        {"URL", state.settings.base_url() + content_path(state.content_signing_key, key, expires)}};
}

nlohmann::json register_for_ios_push_notification(RouteCall& call) {
    return register_push(call, "ios");
}

nlohmann::json android_device_push_notification_registration(RouteCall& call) {
    return register_push(call, "android");
}

nlohmann::json execute_cloud_script(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string name = f.required_text("FunctionName");
    f.text("RevisionSelection");
    f.integer("SpecificRevision", 0, 2147483647);
    f.flag("GeneratePlayStreamEvent");
    f.check();
    // The body is parsed again because the parameter may be any JSON value. With exceptions turned
    // off, a body that does not parse gives a discarded value, which is no object, so the
    // parameter is null, just as when the field is absent.
    const auto found = nlohmann::json::parse(call.request.body, nullptr, false);
    const nlohmann::json parameter =
        found.is_object() ? found.value("FunctionParameter", nlohmann::json()) : nlohmann::json();
    // Without the setting no function is enabled. Text that does not parse has the same effect,
    // since the discarded value fails the is_array test below.
    const auto enabled_text = call.store().title_setting(cloud_script_functions).value_or("[]");
    const nlohmann::json enabled = nlohmann::json::parse(enabled_text, nullptr, false);
    // Both outcomes share these fields: a run adds FunctionResult, a refusal adds Error.
    nlohmann::json out = {{"FunctionName", name},
                          {"Revision", 0},
                          {"Logs", nlohmann::json::array()},
                          {"LogsTooLarge", false},
                          {"FunctionResultTooLarge", false},
                          {"ExecutionTimeSeconds", 0},
                          {"ProcessorTimeSeconds", 0},
                          {"MemoryConsumedBytes", 0},
                          {"APIRequestsIssued", 0},
                          {"HttpRequestsIssued", 0}};
    for (const NamedCloudFunction& entry : cloud_functions) {
        const bool on = enabled.is_array() && std::find(enabled.begin(), enabled.end(),
                                                        std::string(entry.name)) != enabled.end();
        // A function that exists but is not enabled falls through to the same error as an unknown
        // name, so the client cannot tell the two apart.
        if (entry.name == name && on) {
            out["FunctionResult"] = entry.function(call, parameter);
            return out;
        }
    }
    // As the hosted service does, an unknown function is a result with an error in it.
    out["Error"] = {{"Error", "CloudScriptNotFound"},
                    {"Message", "No function of that name was found to execute"},
                    {"StackTrace", ""}};
    return out;
}

} // namespace backend_service::routes
