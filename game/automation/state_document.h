// The `state` document: one JSON object that every subsystem writes its own section into. Each
// writer adds its section only when its subsystem exists in this run (a missing manager leaves
// its section out). A new subsystem adds one writer (state_writers.h) and one line in the table
// of state_document.cpp; docs/automation.md specifies every field.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}
class GameAssembly;

// What the writers read besides the managers' own instances.
struct StateContext {
    engine::Engine& engine;
    const GameAssembly* game = nullptr; // none when the run has no assembled game
    bool paused = false;                // the application was paused by the script
};

using StateWriter = void (*)(const StateContext& context, nlohmann::ordered_json& document);

// The writers in the order their sections appear.
const std::vector<StateWriter>& StateWriters();

nlohmann::ordered_json BuildStateDocument(const StateContext& context);

// A number as answers write it: a whole value as an integer (20000, not 20000.0), any other as
// the shortest decimal that reads back to the same double.
nlohmann::ordered_json StateNumber(double value);
// A single-precision value as the shortest decimal that reads back to the same float (1.1f
// written as 1.1, not 1.100000023841858), whole values as integers.
nlohmann::ordered_json StateFloat(float value);
