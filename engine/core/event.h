// Multicast events: handlers run in subscription order; subscribing returns a connection that
// unsubscribes when dropped; subscribing or unsubscribing while the event is being raised is safe
// (a handler added during a raise first runs on the next raise, a nested one included; one removed
// is not called again); raising with no subscriber does nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// What a connection needs to know of its event, independent of the handler's signature.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void disconnect(std::uint64_t id) = 0;
};

} // namespace detail

// A subscription. Dropping it (or calling `disconnect`) unsubscribes; `release` keeps the handler
// subscribed for the event's whole life. Safe to outlive its event.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> event, std::uint64_t id)
        : event_(std::move(event)), id_(id) {}
    Connection(Connection&& other) noexcept
        : event_(std::move(other.event_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            event_ = std::move(other.event_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto event = event_.lock(); event && id_ != 0) {
            event->disconnect(id_);
        }
        event_.reset();
        id_ = 0;
    }
    void release() {
        event_.reset();
        id_ = 0;
    }
    bool connected() const { return id_ != 0 && !event_.expired(); }

private:
    std::weak_ptr<detail::EventCore> event_;
    std::uint64_t id_ = 0;
};

// A set of connections dropped together, for an owner that subscribes to many events.
class Connections {
public:
    void add(Connection connection) { connections_.push_back(std::move(connection)); }
    Connections& operator+=(Connection connection) {
        add(std::move(connection));
        return *this;
    }
    void clear() { connections_.clear(); }
    std::size_t size() const { return connections_.size(); }

private:
    std::vector<Connection> connections_;
};

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Subscribes `handler` after every existing handler.
    [[nodiscard]] Connection connect(Handler handler) {
        const std::uint64_t id = ++core_->next_id;
        core_->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(handler)}));
        return Connection(core_, id);
    }

    // Calls every handler subscribed before this call, in subscription order.
    void publish(Args... args) const {
        Core& core = *core_;
        auto keep_alive = core_; // a handler may destroy the event's owner
        const std::size_t count = core.slots.size();
        ++core.raising;
        for (std::size_t i = 0; i < count; ++i) {
            // The slot itself stays put while the list of slots grows, and no slot is destroyed
            // during a raise, so the running handler is never moved or freed under itself.
            const Slot& slot = *core.slots[i];
            if (slot.id != 0) {
                slot.handler(args...);
            }
        }
        if (--core.raising == 0 && core.dead > 0) {
            core.compact();
        }
    }
    void operator()(Args... args) const { publish(args...); }

    bool empty() const { return subscriber_count() == 0; }
    std::size_t subscriber_count() const { return core_->slots.size() - core_->dead; }

private:
    struct Slot {
        std::uint64_t id; // 0 once disconnected
        Handler handler;
    };
    struct Core : detail::EventCore {
        // Each slot on its own: a handler that connects another must not move the running one.
        std::vector<std::unique_ptr<Slot>> slots;
        std::uint64_t next_id = 0;
        int raising = 0;
        std::size_t dead = 0;

        void disconnect(std::uint64_t id) override {
            auto it = std::find_if(slots.begin(), slots.end(),
                                   [id](const auto& slot) { return slot->id == id; });
            if (it == slots.end()) {
                return;
            }
            if (raising > 0) {
                // Keep indices stable for the raise in progress; compact afterwards.
                (*it)->id = 0;
                ++dead;
            } else {
                // Destroyed once out of the list: its captures may (dis)connect on this event.
                std::unique_ptr<Slot> removed = std::move(*it);
                slots.erase(it);
            }
        }
        void compact() {
            std::vector<std::unique_ptr<Slot>> removed;
            removed.reserve(dead);
            std::size_t kept = 0;
            for (auto& slot : slots) {
                if (slot->id == 0) {
                    removed.push_back(std::move(slot));
                } else {
                    slots[kept++].swap(
                        slot); // every place before this one and after `kept` is empty
                }
            }
            slots.resize(kept);
            dead = 0;
            // `removed` goes last, once the list is whole again, for the same reason as above.
        }
    };

    std::shared_ptr<Core> core_;
};

} // namespace engine
