#include "tests/support/temp_dir.h"

#include <stdexcept>
#include <system_error>

#include <stdlib.h>

namespace testing_support {

TempDir::TempDir(const std::string& label) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("florimbo-" + label + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder like " + pattern);
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored; // a folder that cannot go stays behind rather than fail the test
    std::filesystem::remove_all(path_, ignored);
}

} // namespace testing_support
