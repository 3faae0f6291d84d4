// The service's quick JSON reader against the full parser: whatever the quick reader accepts,
// the full parser accepts too, as the same value with the same types throughout.
#include "fuzz/fuzz_support.h"
#include "server/api/data_limits.h"
#include "server/api/plain_json.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Equal values of equal types at every level: 1 and 1.0 are equal to ==, not here.
bool same(const json& a, const json& b) {
    if (a.type() != b.type()) {
        return false;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !same(*it, *other)) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!same(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    // The service's own depth; a small one as well, where giving up starts sooner.
    for (const int depth : {backend_service::limits::json_depth, 2}) {
        const std::optional<json> quick = backend_service::read_plain_json(text, depth);
        if (!quick) {
            continue;
        }
        const json full = json::parse(text, nullptr, false);
        fuzz::check(!full.is_discarded(), "the quick reader accepts what the parser refuses");
        fuzz::check(same(*quick, full), "the quick reader reads another value",
                    quick->dump() + " against " + full.dump());
    }
    return 0;
}
