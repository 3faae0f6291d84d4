// The access log file as a log rotator uses it: lines are appended, the file is moved away, and
// after reopen() the lines go to a new file of the same name.
#include "server/http/access_log_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using backend_service::AccessLogFile;
using testing_support::TempDir;

// Follows a log file through a rotation and through a failed reopen, reading the results back from
// disk. The tests rename the file or its folder while the log holds it open, so the place where a
// line lands shows which file the log is writing to. The files are read while the log still
// exists, so a line has to be on its way out of any buffer by the time write() returns.
std::string contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(AccessLogFile, AppendsStampedLinesAndWritesANewFileAfterReopen) {
    TempDir folder{"access-log"};
    const fs::path path = folder / "access.log";
    {
        // Puts a line in the file before the log opens it, so that truncating on open would be
        // noticed. The inner scope closes this stream first.
        std::ofstream earlier(path);
        earlier << "kept\n";
    }
    AccessLogFile log(path);
    log.write("POST /Client/GetTitleData 200 0.10 ms");
    fs::rename(path, folder / "access.log.1");
    log.write("POST /Client/GetUserData 200 0.20 ms"); // still the moved file, as a rotator expects
    EXPECT_EQ(log.reopen(), "");
    log.write("POST /Client/UpdateUserData 200 0.30 ms");

    const std::string rotated = contents(folder / "access.log.1");
    EXPECT_EQ(rotated.rfind("kept\n", 0), 0u) << "an existing file is appended to";
    EXPECT_TRUE(contains(rotated, "Z POST /Client/GetTitleData 200 0.10 ms\n")) << rotated;
    EXPECT_TRUE(contains(rotated, "Z POST /Client/GetUserData 200 0.20 ms\n")) << rotated;
    const std::string fresh = contents(path);
    // The sample stamp serves only for its length, 25 characters with the space. An exact size
    // also rules out a line from before the reopen or a second copy of this one.
    EXPECT_EQ(fresh.size(), std::string("2025-03-01T09:30:00.125Z ").size() +
                                std::string("POST /Client/UpdateUserData 200 0.30 ms\n").size())
        << fresh;
    EXPECT_TRUE(contains(fresh, "Z POST /Client/UpdateUserData 200 0.30 ms\n")) << fresh;
}

TEST(AccessLogFile, AFileThatCannotBeOpenedIsNamedAndAFailedReopenKeepsTheOldFile) {
    TempDir folder{"access-log"};
    const fs::path missing = folder / "no-such-folder" / "access.log";
    try {
        AccessLogFile log(missing);
        FAIL() << "opened a file in a folder that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(contains(error.what(), missing.string())) << error.what();
        EXPECT_TRUE(contains(error.what(), "No such file or directory")) << error.what();
    }

    fs::create_directories(folder / "logs");
    const fs::path path = folder / "logs" / "access.log";
    AccessLogFile log(path);
    // With the folder renamed, the path has no parent, so reopen() cannot create the file. It
    // reports this in the returned text instead of throwing as the constructor does.
    fs::rename(folder / "logs", folder / "moved");
    const std::string error = log.reopen();
    EXPECT_TRUE(contains(error, path.string())) << error;
    log.write("POST /Client/GetTitleData 200 0.10 ms");
    EXPECT_TRUE(contains(contents(folder / "moved" / "access.log"), "GetTitleData"))
        << "no line is lost when the new file cannot be opened";
}

} // namespace
