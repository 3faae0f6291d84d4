// The art library: cache first, cairo otherwise.
#include "platform/art/art_library.h"

#include "platform/art/render.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>

namespace art {

// Builds the list of pictures once and then serves them singly through image or together through
// all. Both go through obtain, which asks the cache first, then draws and stores. An empty folder
// name means no cache, so every request draws. obtain hands its outcome back through parameters,
// and report_ is updated only by the thread that called image or all.
ArtLibrary::ArtLibrary(std::vector<PlantPicture> plants, std::filesystem::path cache_folder)
    : pictures_(all_pictures(plants)) {
    if (!cache_folder.empty()) {
        cache_.emplace(std::move(cache_folder));
    }
}

std::vector<std::string> ArtLibrary::names() const {
    std::vector<std::string> out;
    for (const Picture& picture : pictures_) {
        out.push_back(picture.name);
    }
    return out;
}

RgbaImage ArtLibrary::obtain(const Picture& picture, bool& drawn, std::string& problem) const {
    if (cache_) {
        if (std::optional<RgbaImage> stored = cache_->load(picture)) {
            drawn = false;
            return std::move(*stored);
        }
    }
    drawn = true;
    RgbaImage image = render(picture);
    // An invalid image is not stored; it is returned as it is, with `problem` saying why.
    if (!image.valid()) {
        problem = picture.name + ": cairo could not draw the picture";
        return image;
    }
    if (cache_) {
        // The result is not needed: a failed write sets `problem`, and the drawn image is still
        // good to return.
        cache_->store(picture, image, problem);
    }
    return image;
}

std::optional<RgbaImage> ArtLibrary::image(std::string_view name) {
    const auto found = std::find_if(pictures_.begin(), pictures_.end(),
                                    [name](const Picture& p) { return p.name == name; });
    // An unknown name leaves the report untouched.
    if (found == pictures_.end()) {
        return std::nullopt;
    }
    bool drawn = false;
    std::string problem;
    RgbaImage image = obtain(*found, drawn, problem);
    ++(drawn ? report_.drawn : report_.loaded);
    if (!problem.empty()) {
        report_.problems.push_back(problem);
    }
    return image;
}

std::vector<ArtImage> ArtLibrary::all(int threads) {
    const std::size_t count = pictures_.size();
    std::vector<ArtImage> out(count);
    // Not vector<bool>, which packs its elements into shared bytes, so that threads writing
    // neighbouring ones would race.
    std::vector<char> drawn(count, 0);
    std::vector<std::string> problems(count);
    // The largest pictures first, so that no thread starts a big one when the rest are done.
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return pictures_[a].width * pictures_[a].height > pictures_[b].width * pictures_[b].height;
    });
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each increment hands out a different position, so no two threads take the same picture.
        for (std::size_t taken = next++; taken < count; taken = next++) {
            const std::size_t i = order[taken];
            bool was_drawn = false;
            // Written to the picture's own slot, so the results keep the order of pictures_ and
            // need no lock.
            out[i] = {pictures_[i].name, obtain(pictures_[i], was_drawn, problems[i])};
            drawn[i] = was_drawn ? 1 : 0;
        }
    };
    if (threads <= 0) {
        // hardware_concurrency may return 0 when the number is not known.
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread works too: 4 threads and 10 pictures start 3
    // helpers, and 2 pictures start 1.
    for (int t = 1; t < std::min<int>(threads, static_cast<int>(count)); ++t) {
        helpers.emplace_back(work);
    }
    work();
    // The helpers use this function's locals by reference, so all must finish before the results
    // are read or the function returns.
    for (std::thread& helper : helpers) {
        helper.join();
    }
    for (std::size_t i = 0; i < count; ++i) {
        ++(drawn[i] != 0 ? report_.drawn : report_.loaded);
        if (!problems[i].empty()) {
            report_.problems.push_back(problems[i]);
        }
    }
    return out;
}

} // namespace art
