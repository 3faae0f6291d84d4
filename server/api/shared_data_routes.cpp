// Title data and publisher data: key-value text the operator sets and every player reads.
#include "server/api/api_error.h"
#include "server/api/data_limits.h"
#include "server/api/data_rules.h"
#include "server/api/route_handlers.h"

namespace backend_service::routes {

namespace {

using store::SharedDataStore;

nlohmann::json read_shared(RouteCall& call, SharedDataStore which,
                           const std::vector<std::string>& keys) {
    // Starting from an explicit object makes an empty result go out as an empty "Data" object; a
    // default json value would go out as null.
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [key, value] : call.store().shared_data(which, keys)) {
        data[key] = value;
    }
    return {{"Data", data}};
}

// Admin/SetTitleData and Admin/SetPublisherData: one key, removed when Value is null.
nlohmann::json set_shared(RouteCall& call, SharedDataStore which) {
    RequestFields& f = call.fields;
    const std::string key = trimmed(f.required_text("Key"));
    const auto value = f.text("Value");
    // The key rule is applied only while no other problem is noted, so a missing Key is not also
    // reported as a malformed one. The text from key_problem completes a sentence that starts with
    // "Data".
    if (const std::string problem = key_problem(key); !problem.empty() && !f.has_problems()) {
        f.note("Key", "Data " + problem + ".");
    }
    f.check();
    // The size limits come after check() because they have error names of their own. They count
    // bytes of the trimmed key, and a key of exactly the limit passes.
    if (key.size() > limits::key_bytes) {
        throw ApiError(ApiErrorName::KeyLengthExceeded,
                       "Keys may be at most " + std::to_string(limits::key_bytes) + " bytes long");
    }
    if (value && value->size() > limits::shared_value_bytes) {
        throw ApiError(ApiErrorName::DataLengthExceeded,
                       "A title or publisher data value may be at most " +
                           std::to_string(limits::shared_value_bytes) + " bytes");
    }
    // A throw from the write below leaves the function before commit() is reached.
    auto transaction = call.store().begin();
    if (value) {
        call.store().put_shared_data(which, key, *value);
    } else {
        call.store().remove_shared_data(which, key);
    }
    transaction.commit();
    return nlohmann::json::object();
}

} // namespace

nlohmann::json get_title_data(RouteCall& call) {
    RequestFields& f = call.fields;
    const auto keys = f.texts("Keys", limits::keys_per_read).value_or(std::vector<std::string>{});
    // The result is dropped, so the label has no influence on which data is returned.
    f.text("OverrideLabel");
    f.check();
    return read_shared(call, SharedDataStore::Title, keys);
}

nlohmann::json get_publisher_data(RouteCall& call) {
    RequestFields& f = call.fields;
    // Keys must be named here, whereas title data may be asked for without them and then passes an
    // empty list on.
    const auto keys = f.required_texts("Keys", limits::keys_per_read);
    f.check();
    return read_shared(call, SharedDataStore::Publisher, keys);
}

nlohmann::json admin_set_title_data(RouteCall& call) {
    return set_shared(call, SharedDataStore::Title);
}

nlohmann::json admin_set_publisher_data(RouteCall& call) {
    return set_shared(call, SharedDataStore::Publisher);
}

} // namespace backend_service::routes
