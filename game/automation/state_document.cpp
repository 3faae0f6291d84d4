// The `state` document and the table of its writers.
#include "game/automation/state_document.h"

#include "game/automation/state_writers.h"

#include <charconv>
#include <cstdlib>

const std::vector<StateWriter>& StateWriters() {
    static const std::vector<StateWriter> writers = {
        WriteRunState,    WriteLoadState,      WriteLoginState, WritePanelState,
        WriteWalletState, WriteCatalogueState, WriteBoardState,
    };
    return writers;
}

nlohmann::ordered_json BuildStateDocument(const StateContext& context) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const StateWriter writer : StateWriters()) {
        writer(context, document);
    }
    return document;
}

double StateFloat(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}
