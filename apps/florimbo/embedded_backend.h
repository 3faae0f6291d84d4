// What the program and its embedded service hand each other. The service (server/, with libpq,
// hiredis and libsodium) is a module of its own, florimbo-service.so beside the program, opened
// only when the game starts its backend in its own process (not for --backend none or a URL).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace embedded_backend {

// The module's file, looked for in the program's own folder, and its one entry point.
inline constexpr const char* kModuleFile = "florimbo-service.so";
inline constexpr const char* kEntryPoint = "florimbo_service_start";

// The running service: 127.0.0.1 on a free port, on threads of its own.
class Service {
public:
    virtual ~Service() = default; // stops
    // "http://127.0.0.1:PORT", the base URL the game's client is given.
    virtual std::string base_url() const = 0;
    // Stops serving and joins its threads; safe to call twice.
    virtual void stop() = 0;
};

// What main hands the entry point, and what comes back.
struct Handover {
    std::filesystem::path data_folder; // the service's database goes here
    std::string title_id;

    // Back: the started service and its database file; or none, and why it cannot start.
    std::unique_ptr<Service> service;
    std::filesystem::path database;
    std::string error;
};

using Entry = void (*)(Handover* handover);

} // namespace embedded_backend
