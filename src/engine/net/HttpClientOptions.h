#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace engine {

struct HttpClientOptions {
    // For every request that sets no timeout of its own.
    std::chrono::milliseconds defaultTimeout{10000};
    // A longer answer fails with HttpError::TooLarge instead of filling memory.
    size_t maxResponseBytes = 8 * 1024 * 1024;
    std::string userAgent = "TidyTrio";
};

}  // namespace engine
