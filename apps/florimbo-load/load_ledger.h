// What one simulated player had acknowledged, so that a read-back after the run tells a lost
// write from one that merely had no answer. A write the service refused changed nothing; a write
// whose answer never came may or may not have landed, so either outcome reads back as sound.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace load {

// How the player saw one write end.
enum class WriteOutcome {
    Acknowledged, // answered with success: it must read back (or a later one must)
    Refused,      // answered with an error: it changed nothing
    Unknown,      // no answer (time-out, closed connection): it may have landed or not
};

// Writes to named slots that each keep the value written last: data keys, statistics.
class SlotLedger {
public:
    void record(const std::string& slot, std::int64_t value, WriteOutcome outcome);

    // The slots any write went to, in name order: what the read-back asks for.
    std::vector<std::string> slots() const;
    // Slots holding an acknowledged value.
    int acknowledged() const;

    // Compares what was read back (a slot missing from `read_back` had no value) with what was
    // acknowledged; each slot that reads back neither the last acknowledged value nor a later
    // unanswered one is described in `lost` ("Load2: read 11, acknowledged 14").
    void check(const std::map<std::string, std::int64_t>& read_back,
               std::vector<std::string>& lost) const;

private:
    struct Slot {
        std::optional<std::int64_t> acknowledged;
        std::vector<std::int64_t> unanswered; // sent after the acknowledged one
    };
    std::map<std::string, Slot> slots_;
};

// Writes that add up rather than replace: the gems a purchase spends, the uses it grants.
class TallyLedger {
public:
    void record(std::int64_t amount, WriteOutcome outcome);

    std::int64_t acknowledged() const { return acknowledged_; }
    bool empty() const { return acknowledged_ == 0 && unanswered_ == 0; }

    // Whether `observed` (the change read back since the start) lies between the acknowledged
    // total and that plus every unanswered amount; otherwise `why` says what was seen.
    bool check(std::int64_t observed, const std::string& what, std::string& why) const;

private:
    std::int64_t acknowledged_ = 0;
    std::int64_t unanswered_ = 0;
};

} // namespace load
