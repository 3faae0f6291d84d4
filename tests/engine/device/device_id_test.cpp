// The device id: derived from the machine id without showing it, or kept in the data folder.
#include "engine/device/device_id.h"

#include "engine/storage/data_folder.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

// The derived id is a fixed function of the machine id and the app name, so changing either must
// change it.
TEST(DeviceId, DerivedFromTheMachineIdPerAppWithoutRevealingIt) {
    const std::string machine = "4f1c2a9e0d7b4c3aa1e2f3b4c5d6e7f8";
    const std::string id = engine::derive_device_id(machine, "florimbo");
    // The literal pins the derivation: a change to how the inputs are combined would give existing
    // installs a new id and fail here.
    EXPECT_EQ(id, "3ab1e3a11c6320b1c89cf34055cf545d") << "the id the backend knows the install by";
    EXPECT_NE(id, engine::derive_device_id(machine, "other-app"));
    EXPECT_NE(id, engine::derive_device_id("another machine", "florimbo"));
    // The first eight characters of the machine id stand for the whole in this check: they must
    // not turn up anywhere in the derived id.
    EXPECT_EQ(id.find(machine.substr(0, 8)), std::string::npos);
    std::string warning;
    // The folder does not exist, which shows that a given machine id decides the result without
    // stored data.
    EXPECT_EQ(engine::install_device_id("/nonexistent", "florimbo", machine, warning), id);
}

// With no machine id the result can only stay the same between calls by being stored, so the
// second call must read back what the first one wrote.
TEST(DeviceId, WithoutAMachineIdOneRandomIdIsKeptInTheDataFolder) {
    const testing_support::TempDir scratch("device");
    const auto folder = scratch / "data"; // made by the first call
    std::string warning;
    const std::string first = engine::install_device_id(folder, "florimbo", std::nullopt, warning);
    const std::string again = engine::install_device_id(folder, "florimbo", std::nullopt, warning);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first, again);
    EXPECT_TRUE(warning.empty()) << warning;

    // The temporary stream closes at the end of this statement, so the bad text is on disk before
    // the next call reads it.
    std::ofstream(folder / "device-id") << "not an id\n"; // a damaged file is replaced
    const std::string replaced =
        engine::install_device_id(folder, "florimbo", std::nullopt, warning);
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced.size(), 32u);
}

TEST(DataFolder, FollowsTheDesktopConventions) {
    using Env = std::map<std::string, std::string>;
    // An empty XDG_DATA_HOME counts as unset and falls back to HOME; with neither variable the
    // result is a relative folder.
    const struct {
        Env env;
        std::string folder;
    } cases[] = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/ana"}}, "/x/data/florimbo"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ana"}}, "/home/ana/.local/share/florimbo"},
        {{}, "florimbo-data"},
    };
    for (const auto& c : cases) {
        // The lookup behaves like getenv, giving null for a missing variable. The returned pointer
        // belongs to the case's map, which outlives the call.
        const auto folder = engine::default_data_folder("florimbo", [&](const char* name) {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(folder, c.folder);
    }
}

} // namespace
