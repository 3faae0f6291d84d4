// A fresh, empty folder of a test's own under the system's temporary folder, removed with
// everything in it when the object goes: no test meets another run's leftovers, and tests running
// in parallel never share a folder.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
public:
    // The label goes into the folder's name, to tell whose a folder left by a crashed run was.
    explicit TempDir(const std::string& label = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const {
        return path_ / child;
    }

private:
    std::filesystem::path path_;
};

} // namespace testing_support
