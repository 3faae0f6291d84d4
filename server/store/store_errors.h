// Messages every engine gives alike.
#pragma once

#include <string>
#include <string_view>

namespace backend_service::store {

// The refusal of a database that a newer service has migrated: this one would misread it.
inline std::string newer_schema_message(std::string_view database, int found, int known) {
    return "the database " + std::string(database) + " has schema version " +
           std::to_string(found) + ", newer than version " + std::to_string(known) +
           " that this service knows; run a newer florimbo-backend";
}

} // namespace backend_service::store
