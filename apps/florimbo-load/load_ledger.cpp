// The read-back comparison of a player's acknowledged writes.
#include "apps/florimbo-load/load_ledger.h"

#include <algorithm>

namespace load {

// Notes how each write ended and later judges a read-back against those notes. SlotLedger keeps a
// last acknowledged value per slot and the unanswered ones sent after it, while TallyLedger keeps
// two sums. record() has to be called in the order of the writes, since an acknowledgement
// discards the unanswered values before it; check() changes nothing in the ledger.
void SlotLedger::record(const std::string& slot, std::int64_t value, WriteOutcome outcome) {
    // Creates the slot even for a refused write, so slots() names it and check() expects to find
    // nothing there.
    Slot& entry = slots_[slot];
    switch (outcome) {
    case WriteOutcome::Acknowledged:
        // One write in flight per player: an acknowledged write came after every earlier one.
        entry.acknowledged = value;
        entry.unanswered.clear();
        break;
    case WriteOutcome::Unknown:
        entry.unanswered.push_back(value);
        break;
    case WriteOutcome::Refused:
        break;
    }
}

std::vector<std::string> SlotLedger::slots() const {
    std::vector<std::string> names;
    for (const auto& [name, slot] : slots_) {
        names.push_back(name);
    }
    return names;
}

int SlotLedger::acknowledged() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const auto& entry) {
        return entry.second.acknowledged.has_value();
    }));
}

void SlotLedger::check(const std::map<std::string, std::int64_t>& read_back,
                       std::vector<std::string>& lost) const {
    for (const auto& [name, slot] : slots_) {
        const auto found = read_back.find(name);
        const std::optional<std::int64_t> value =
            found == read_back.end() ? std::nullopt : std::optional(found->second);
        const bool unanswered_landed =
            value && std::find(slot.unanswered.begin(), slot.unanswered.end(), *value) !=
                         slot.unanswered.end();
        // Two empty optionals are equal, so a slot never acknowledged may read as nothing. With 14
        // acknowledged and 15 unanswered, 14 and 15 pass and 11 is lost.
        if (value == slot.acknowledged || unanswered_landed) {
            continue;
        }
        const std::string read = value ? std::to_string(*value) : "nothing";
        const std::string expected = slot.acknowledged
                                         ? "acknowledged " + std::to_string(*slot.acknowledged)
                                         : "never acknowledged";
        lost.push_back(name + ": read " + read + ", " + expected);
    }
}

void TallyLedger::record(std::int64_t amount, WriteOutcome outcome) {
    if (outcome == WriteOutcome::Acknowledged) {
        acknowledged_ += amount;
    } else if (outcome == WriteOutcome::Unknown) {
        unanswered_ += amount;
    }
}

bool TallyLedger::check(std::int64_t observed, const std::string& what, std::string& why) const {
    // With 30 acknowledged and 10 unanswered, 30 to 40 pass, both ends included. This takes
    // amounts to be non-negative.
    if (observed >= acknowledged_ && observed <= acknowledged_ + unanswered_) {
        return true;
    }
    why = what + ": read a change of " + std::to_string(observed) + ", acknowledged " +
          std::to_string(acknowledged_);
    if (unanswered_ > 0) {
        why += " (+ up to " + std::to_string(unanswered_) + " unanswered)";
    }
    return false;
}

} // namespace load
