// Plant picture parameters: their canonical text and the items file reader.
#include "platform/art/plant_picture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace art {

// Fields are written in a fixed order with a space between them. A field added to PlantPicture has
// to be added here too, or pictures differing only in that field would give the same text.
std::string describe(const PlantPicture& p) {
    std::ostringstream out;
    // Floats are written with all their digits so that any change of value changes the text.
    out.precision(9);
    // Nine significant digits tell any two floats apart: 0.1f comes out as 0.100000001, while 0.5f
    // stays 0.5.
    out << p.family << ' ' << p.stem << ' ' << p.leaves << ' ' << p.leafShape << ' ' << p.petals
        << ' ' << p.petalShape << ' ' << p.fruits << ' ' << p.pot << ' ' << p.stemColor << ' '
        << p.leafColor << ' ' << p.petalColor << ' ' << p.centerColor << ' ' << p.fruitColor << ' '
        << p.potColor << ' ' << p.glow;
    return out.str();
}

namespace {

// Thrown by the readers below and caught in read_plant_pictures, which turns it into the error
// text. It does not derive from std::exception, so a handler for that type would not catch it.
struct FieldError {
    std::string where;
    std::string reason;
};

// The type of `out` picks the check at compile time, and `out` is assigned only once the check has
// passed. `object` must already be known to be a JSON object.
template <typename T>
void read_field(const nlohmann::json& object, const char* field, T& out, const std::string& where) {
    const auto found = object.find(field);
    if (found == object.end()) {
        throw FieldError{where + "." + field, "missing"};
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (!found->is_string()) {
            throw FieldError{where + "." + field, "not a text"};
        }
    } else if constexpr (std::is_integral_v<T>) {
        // A value written as 3.0 is parsed as floating point and refused here, even though it is
        // whole.
        if (!found->is_number_integer()) {
            throw FieldError{where + "." + field, "not a whole number"};
        }
    } else {
        // Integers pass as well, so a glow of 1 is as good as 1.0.
        if (!found->is_number()) {
            throw FieldError{where + "." + field, "not a number"};
        }
    }
    out = found->get<T>();
}

// Every field is required, so no default of PlantPicture survives in a returned picture. The order
// of the reads decides which of several bad fields is reported.
PlantPicture read_picture(const nlohmann::json& object, const std::string& where) {
    if (!object.is_object()) {
        throw FieldError{where, "not an object"};
    }
    PlantPicture p;
    read_field(object, "family", p.family, where);
    read_field(object, "stem", p.stem, where);
    read_field(object, "leaves", p.leaves, where);
    read_field(object, "leafShape", p.leafShape, where);
    read_field(object, "petals", p.petals, where);
    read_field(object, "petalShape", p.petalShape, where);
    read_field(object, "fruits", p.fruits, where);
    read_field(object, "pot", p.pot, where);
    read_field(object, "stemColor", p.stemColor, where);
    read_field(object, "leafColor", p.leafColor, where);
    read_field(object, "petalColor", p.petalColor, where);
    read_field(object, "centerColor", p.centerColor, where);
    read_field(object, "fruitColor", p.fruitColor, where);
    read_field(object, "potColor", p.potColor, where);
    read_field(object, "glow", p.glow, where);
    return p;
}

} // namespace

std::optional<std::vector<PlantPicture>> read_plant_pictures(const std::filesystem::path& file,
                                                             std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.generic_string() + ": cannot be read";
        return std::nullopt;
    }
    // The last argument turns parse exceptions off; a syntax error yields a discarded value
    // instead, tested next.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        error = file.generic_string() + ": not a JSON document";
        return std::nullopt;
    }
    try {
        const auto items = document.is_object() ? document.find("items") : document.end();
        // The order of the tests matters: `items` is dereferenced only after the end iterator is
        // ruled out.
        if (!document.is_object() || items == document.end() || !items->is_array()) {
            throw FieldError{"items", "missing or not an array"};
        }
        std::vector<PlantPicture> pictures;
        for (std::size_t i = 0; i < items->size(); ++i) {
            const std::string where = "items[" + std::to_string(i) + "]";
            const nlohmann::json& item = (*items)[i];
            // The key must be confirmed first, because operator[] on a const object may not be
            // used with a missing key.
            if (!item.is_object() || !item.contains("picture")) {
                throw FieldError{where + ".picture", "missing"};
            }
            pictures.push_back(read_picture(item["picture"], where + ".picture"));
        }
        // An empty array gives an empty vector, not nullopt.
        return pictures;
    } catch (const FieldError& failure) {
        error = file.generic_string() + ": " + failure.where + ": " + failure.reason;
        return std::nullopt;
    }
}

} // namespace art
