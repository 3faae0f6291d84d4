// A value per player number, kept in pages of consecutive numbers. Player numbers are the
// players' row ids, handed out one after another, so the pages fill densely: a cell costs its
// value and no more (a hash map spends a node, a pointer and a bucket on each).
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace backend_service::leaderboard {

template <typename Value> class PlayerTable {
public:
    const Value* find(std::int64_t player) const {
        const auto page = pages_.find(page_of(player));
        if (page == pages_.end() || !page->second->present[cell_of(player)]) {
            return nullptr;
        }
        return &page->second->cells[cell_of(player)];
    }
    Value* find(std::int64_t player) {
        return const_cast<Value*>(static_cast<const PlayerTable&>(*this).find(player));
    }

    // The player's cell, default-made when they had none.
    Value& operator[](std::int64_t player) {
        auto& page = pages_[page_of(player)];
        if (!page) {
            page = std::make_unique<Page>();
        }
        if (!page->present[cell_of(player)]) {
            page->present[cell_of(player)] = true;
            page->cells[cell_of(player)] = Value{};
            ++size_;
        }
        return page->cells[cell_of(player)];
    }

    std::int64_t size() const { return size_; }

private:
    static constexpr int page_bits = 12;
    static constexpr std::int64_t page_size = std::int64_t{1} << page_bits;

    struct Page {
        std::array<Value, page_size> cells{};
        std::bitset<page_size> present;
    };

    static std::int64_t page_of(std::int64_t player) { return player >> page_bits; }
    static std::size_t cell_of(std::int64_t player) {
        return static_cast<std::size_t>(player & (page_size - 1));
    }

    std::unordered_map<std::int64_t, std::unique_ptr<Page>> pages_;
    std::int64_t size_ = 0;
};

} // namespace backend_service::leaderboard
