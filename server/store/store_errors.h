// Messages and errors every engine gives alike.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace backend_service::store {

// The refusal of a database that a newer service has migrated: this one would misread it.
inline std::string newer_schema_message(std::string_view database, int found, int known) {
    return "the database " + std::string(database) + " has schema version " +
           std::to_string(found) + ", newer than version " + std::to_string(known) +
           " that this service knows; run a newer florimbo-backend";
}

// A write that would give a second row a name, email or identity that must be unique: another
// instance took it between the route's check and its write. The transaction is spoilt; the
// route rolls it back and answers from what the winner wrote.
class UniqueViolation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace backend_service::store
