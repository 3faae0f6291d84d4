// The device identifier.
#include "engine/device/device_id.h"

#include "engine/device/sha256.h"

#include <array>
#include <fstream>
#include <random>

namespace engine {

namespace {

// Produces a 32-digit id by one of three routes: hashing the machine id with the app's name,
// reading back a stored id, or drawing a random one and storing it. install_device_id tries them
// in that order, and both generated forms go through hex, so they have the same shape that is_id
// demands of a stored one.
constexpr std::size_t kIdDigits = 32;

std::string hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // High half first: the byte 0x3f becomes "3f".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text;
}

std::string random_id() {
    std::random_device device;
    std::array<unsigned char, kIdDigits / 2> bytes{};
    for (auto& byte : bytes) {
        byte = static_cast<unsigned char>(device());
    }
    return hex(bytes.data(), bytes.size());
}

// A cut-off or upper-case stored id fails here, and install_device_id then replaces it.
bool is_id(const std::string& text) {
    return text.size() == kIdDigits &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace

std::string derive_device_id(std::string_view machine_id, std::string_view app) {
    // The app's name takes part in the hash, so different apps on one machine get different ids.
    const Sha256Digest digest = hmac_sha256(machine_id, app);
    return hex(digest.data(), kIdDigits / 2);
}

std::optional<std::string> read_machine_id() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream file(path);
        std::string id;
        // An empty first line counts as no id, and the next path is tried.
        if (file && std::getline(file, id) && !id.empty()) {
            return id;
        }
    }
    return std::nullopt;
}

std::string install_device_id(const std::filesystem::path& data_folder, std::string_view app,
                              const std::optional<std::string>& machine_id, std::string& warning) {
    if (machine_id && !machine_id->empty()) {
        return derive_device_id(*machine_id, app);
    }
    const std::filesystem::path file = data_folder / "device-id";
    {
        // The inner block closes the reader before the same file is opened for writing.
        std::ifstream stored(file);
        std::string id;
        if (stored && std::getline(stored, id) && is_id(id)) {
            return id;
        }
    }
    const std::string id = random_id();
    // Not checked, because a missing folder shows up as a failed write below.
    std::error_code ignored;
    std::filesystem::create_directories(data_folder, ignored);
    std::ofstream written(file, std::ios::trunc);
    written << id << "\n";
    // Flushing pushes the buffered text out now, so a write error is seen before returning.
    if (!written.flush()) {
        warning = file.string() + ": cannot be written; the device id changes every run";
    }
    return id;
}

} // namespace engine
