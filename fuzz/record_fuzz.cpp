// Stored records read from any text: a record every kind of field, and the save's currencies.
// A text is read or refused with a reason; a refused one leaves the record as it was; what is
// read writes out as text that reads back to the same record and the same text.
#include "engine/content/json_file.h"
#include "engine/storage/record.h"
#include "fuzz/fuzz_support.h"
#include "game/core/coins.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

enum class Shade : std::uint8_t { Light, Dark };

struct Pot {
    int level = 1;
    std::vector<float> offsets;

    bool operator==(const Pot&) const = default;
    static constexpr auto record_fields() {
        return std::tuple{engine::field("level", &Pot::level),
                          engine::field("offsets", &Pot::offsets)};
    }
};

// One field of each kind a record may hold.
struct Shelf {
    bool open = false;
    int count = 3;
    std::int64_t ticks = -1;
    std::uint32_t seen = 7;
    std::uint8_t small = 200;
    float scale = 0.1f;
    double rate = 2.5;
    Shade shade = Shade::Dark;
    std::string name = "shelf";
    std::vector<int> cells;
    Pot front;
    std::vector<Pot> pots;

    bool operator==(const Shelf&) const = default;
    static constexpr std::string_view record_key() { return "Shelf"; }
    static constexpr auto record_fields() {
        return std::tuple{
            engine::field("open", &Shelf::open),   engine::field("count", &Shelf::count),
            engine::field("ticks", &Shelf::ticks), engine::field("seen", &Shelf::seen),
            engine::field("small", &Shelf::small), engine::field("scale", &Shelf::scale),
            engine::field("rate", &Shelf::rate),   engine::field("shade", &Shelf::shade),
            engine::field("name", &Shelf::name),   engine::field("cells", &Shelf::cells),
            engine::field("front", &Shelf::front), engine::field("pots", &Shelf::pots)};
    }
};

// NaN is the one value that is not equal to itself; compare through the written text then.
template <typename T> bool same_record(const T& a, const T& b) {
    return a == b || engine::write_record(a) == engine::write_record(b);
}

template <typename T> void check_reading(std::string_view text) {
    std::string error;
    const std::optional<T> read = engine::read_record<T>(text, error);
    if (!read) {
        fuzz::check(!error.empty(), "a refused record gives no reason");
        // A refusal part-way leaves the record whole.
        std::string unread;
        if (const std::optional<nlohmann::json> json = engine::parse_json(text, unread)) {
            T record{};
            std::string again;
            fuzz::check(!engine::record_from_json(*json, record, again) && same_record(record, T{}),
                        "a refused record changed the record", again);
        }
        return;
    }
    const std::string written = engine::write_record(*read);
    std::string error_again;
    const std::optional<T> back = engine::read_record<T>(written, error_again);
    fuzz::check(back.has_value(), "a written record does not read back",
                written + ": " + error_again);
    fuzz::check(same_record(*back, *read), "a written record reads back different", written);
    fuzz::check(engine::write_record(*back) == written, "a record's text is not stable", written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    check_reading<Shelf>(text);
    check_reading<Coins>(text);
    return 0;
}
