// Magnitudes: the data asset holding the suffix table of large numbers ("", "K", "M", ...) and
// the culture their numbers are written in, plus the loader that validates the authored table.
#pragma once

#include "engine/assets/asset.h"
#include "engine/content/json_file.h"
#include "engine/text/culture.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the authored table lives, under the assets folder.
inline constexpr std::string_view kMagnitudesFile = "content/magnitudes.json";

class Magnitudes : public engine::Asset {
public:
    // Entry 0 names plain values up to 1000, entry i units of 1000^i; an empty list becomes {""}.
    // The culture defaults to the invariant one; the app sets the device culture.
    explicit Magnitudes(std::vector<std::string> magnitudes,
                        engine::Culture culture = engine::Culture::invariant());
    ~Magnitudes() override;

    // The loaded Magnitudes asset, or none.
    static Magnitudes* Instance();

    // Reads and validates a suffix table file; on failure returns nothing and sets `error`.
    static std::optional<std::vector<std::string>> load_suffixes(const std::filesystem::path& path,
                                                                 std::string& error);
    // The same validation on content already read.
    static std::optional<std::vector<std::string>> parse_suffixes(const engine::JsonFile& file,
                                                                  std::string& error);

    const std::vector<std::string>& magnitudes() const { return magnitudes_; }
    const engine::Culture& culture() const { return culture_; }
    void set_culture(engine::Culture culture);

private:
    std::vector<std::string> magnitudes_;
    engine::Culture culture_;
};
