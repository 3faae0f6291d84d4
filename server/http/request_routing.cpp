// Routing one request to the API and turning a handler's failure into a 500 wrapper.
#include "server/http/request_routing.h"

#include "server/http/error_answer.h"
#include "server/http/request_log.h"

#include <array>
#include <exception>

namespace backend_service {

namespace {

constexpr std::array<std::string_view, 3> kRoutePrefixes = {"/Client/", "/Admin/", "/Server/"};
constexpr std::string_view kContentPrefix = "/Content/";

// "/Client/LoginWithCustomID" -> "Client/LoginWithCustomID"; empty when not an API route.
std::string_view api_route(std::string_view path) {
    for (const std::string_view prefix : kRoutePrefixes) {
        if (path.size() > prefix.size() && path.substr(0, prefix.size()) == prefix &&
            path.find('/', prefix.size()) == std::string_view::npos) {
            return path.substr(1);
        }
    }
    return {};
}

} // namespace

std::string_view target_path(std::string_view target) {
    return target.substr(0, target.find_first_of("?#"));
}

void route_request(HttpRequestView request, const AsyncApiHandler& handler,
                   const std::function<void(const std::string&)>& report, ApiAnswerSink done) {
    const std::string_view path = target_path(request.target);
    if (request.method == "GET" && path.starts_with(kContentPrefix) &&
        path.size() > kContentPrefix.size()) {
        const std::string_view query =
            path.size() < request.target.size() ? request.target.substr(path.size() + 1) : "";
        ApiRequest download{std::string(path.substr(1)),
                            std::string(query),
                            {},
                            {},
                            std::move(request.client_address)};
        try {
            handler(std::move(download), done);
            return;
        } catch (const std::exception& failure) {
            report("error: a content download failed: " + printable(failure.what()));
        }
        done(internal_error());
        return;
    }
    if (request.method != "POST") {
        done(method_not_allowed());
        return;
    }
    const std::string_view route = api_route(path);
    if (route.empty()) {
        done(api_not_found());
        return;
    }
    ApiRequest api_request{std::string(route), std::move(request.body),
                           std::string(request.authorization), std::string(request.secret_key),
                           std::move(request.client_address)};
    try {
        handler(std::move(api_request), done);
        return;
    } catch (const std::exception& failure) {
        report("error: " + printable(path) + " failed: " + printable(failure.what()));
    } catch (...) {
        report("error: " + printable(path) + " failed with an unknown exception");
    }
    done(internal_error());
}

} // namespace backend_service
