// Outside text as the engine reads it: the JSON reader (bare and as a named file) and the UTF-8
// check. JSON that is read is valid UTF-8, nested no deeper than the limit, and writes out as
// text that reads back to the same value; refused text gives a reason naming the file. The UTF-8
// check points at a byte after which nothing before is invalid.
#include "engine/content/json_file.h"
#include "engine/text/utf8.h"
#include "fuzz/fuzz_support.h"

#include <string>

namespace {

int depth(const nlohmann::json& value) {
    int deepest = 0;
    if (value.is_structured()) {
        for (const nlohmann::json& child : value) {
            deepest = std::max(deepest, depth(child));
        }
        return deepest + 1;
    }
    return 0;
}

void check_utf8(std::string_view text) {
    const std::optional<std::size_t> bad = engine::find_invalid_utf8(text);
    if (!bad) {
        return;
    }
    fuzz::check(*bad < text.size(), "an invalid byte past the end");
    fuzz::check(!engine::find_invalid_utf8(text.substr(0, *bad)),
                "the text before the first invalid byte is invalid");
    const std::string described = engine::describe_invalid_utf8(text, *bad);
    fuzz::check(described.ends_with("at offset " + std::to_string(*bad)),
                "the invalid byte is described elsewhere", described);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    check_utf8(text);

    std::string error;
    const std::optional<nlohmann::json> json = engine::parse_json(text, error);
    std::string file_error;
    const std::optional<engine::JsonFile> file =
        engine::JsonFile::parse("notes.json", text, file_error);
    fuzz::check(json.has_value() == file.has_value(), "the file reader and the reader disagree");
    if (!json) {
        fuzz::check(!error.empty(), "refused JSON gives no reason");
        fuzz::check(file_error.starts_with("notes.json: "), "a refusal does not name the file",
                    file_error);
        return 0;
    }
    fuzz::check(!engine::find_invalid_utf8(text), "JSON that is not UTF-8 is read");
    fuzz::check(depth(*json) <= engine::kJsonDepthLimit, "JSON past the depth limit is read");
    const std::string written = json->dump();
    std::string again_error;
    const std::optional<nlohmann::json> again = engine::parse_json(written, again_error);
    fuzz::check(again.has_value(), "written JSON does not read back", written + ": " + again_error);
    // NaN cannot come from JSON text, so == compares every value.
    fuzz::check(*again == *json && file->root() == *json, "written JSON reads back different",
                written);
    return 0;
}
