// Places are counted with atomics: they are taken by the accept loop's thread and given back by
// whichever thread ends the connection's session.
#include "server/http/serving_contexts.h"

#include <boost/asio/strand.hpp>

#include <stdexcept>

namespace backend_service {

struct ServingContexts::Context {
    boost::asio::io_context* io = nullptr;
    std::atomic<std::size_t> open{0};
};

ServingContexts::ServingContexts(boost::asio::io_context& shared)
    : ServingContexts(std::vector<boost::asio::io_context*>{&shared}, false) {}

ServingContexts::ServingContexts(const std::vector<boost::asio::io_context*>& pinned)
    : ServingContexts(pinned, true) {}

ServingContexts::ServingContexts(const std::vector<boost::asio::io_context*>& contexts, bool pinned)
    : pinned_(pinned) {
    if (contexts.empty()) {
        throw std::invalid_argument("a listener needs at least one io_context to serve on");
    }
    for (boost::asio::io_context* io : contexts) {
        auto context = std::make_shared<Context>();
        context->io = io;
        contexts_.push_back(std::move(context));
        work_.push_back(boost::asio::make_work_guard(*io));
    }
}

ServingContexts::~ServingContexts() = default;

ServingContexts::Place::Place(boost::asio::any_io_executor executor,
                              std::shared_ptr<Context> context)
    : executor_(std::move(executor)), context_(std::move(context)) {
    context_->open.fetch_add(1, std::memory_order_relaxed);
}

ServingContexts::Place::Place(Place&& other) noexcept = default;

ServingContexts::Place::~Place() {
    if (context_) {
        context_->open.fetch_sub(1, std::memory_order_relaxed);
    }
}

boost::asio::any_io_executor ServingContexts::acceptor_executor() {
    boost::asio::io_context& first = *contexts_.front()->io;
    if (pinned_) {
        return first.get_executor();
    }
    return boost::asio::make_strand(first);
}

ServingContexts::Place ServingContexts::take() {
    if (!pinned_) {
        const auto& only = contexts_.front();
        return {boost::asio::make_strand(*only->io), only};
    }
    std::size_t chosen = next_;
    std::size_t fewest = contexts_[chosen]->open.load(std::memory_order_relaxed);
    for (std::size_t step = 1; step < contexts_.size() && fewest > 0; ++step) {
        const std::size_t index = (next_ + step) % contexts_.size();
        const std::size_t open = contexts_[index]->open.load(std::memory_order_relaxed);
        if (open < fewest) {
            chosen = index;
            fewest = open;
        }
    }
    next_ = (chosen + 1) % contexts_.size();
    const auto& context = contexts_[chosen];
    return {context->io->get_executor(), context};
}

std::vector<std::size_t> ServingContexts::open_places() const {
    std::vector<std::size_t> open;
    for (const auto& context : contexts_) {
        open.push_back(context->open.load(std::memory_order_relaxed));
    }
    return open;
}

void ServingContexts::release_work() {
    for (auto& guard : work_) {
        guard.reset();
    }
}

} // namespace backend_service
