#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    // GET, POST, PUT, DELETE or HEAD.
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The whole request, connecting included; the client's default when unset.
    std::optional<std::chrono::milliseconds> timeout;

    static HttpRequest Get(std::string url) { return HttpRequest{"GET", std::move(url), {}, {}, {}}; }
    static HttpRequest Post(std::string url, std::string body, std::string contentType) {
        return HttpRequest{
            "POST", std::move(url), {{"Content-Type", std::move(contentType)}}, std::move(body), {}};
    }
};

}  // namespace engine
