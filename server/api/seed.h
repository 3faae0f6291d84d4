// Operator content given at start: title data, publisher data and title settings.
//
//   {"titleData": {"Key": "text", ...}, "publisherData": {...},
//    "titleSettings": {"allowClientToPostPlayerStatistics": true}}
//
// Every part is optional; a null data value removes the key. The whole document is checked
// before anything is written, and then written in one transaction.
#pragma once

#include "server/store/backend_store.h"

#include <nlohmann/json_fwd.hpp>

namespace backend_service {

// Throws std::runtime_error naming the field and value that are wrong; writes nothing then.
void apply_seed(store::BackendStore& store, const nlohmann::json& seed);

} // namespace backend_service
