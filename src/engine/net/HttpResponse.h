#pragma once

#include <string>

namespace engine {

enum class HttpError {
    None = 0,
    // No answer within the request's timeout.
    Timeout = 1,
    // Nobody listens there, or the host is not known.
    ConnectionFailed = 2,
    // An answer that is not HTTP, or that broke off.
    BadResponse = 3,
    // An HTTP answer whose status is not 2xx; the status and body are kept.
    Status = 4,
    // A body beyond the client's limit.
    TooLarge = 5,
    // A malformed address or an unknown method.
    InvalidRequest = 6,
    // The client shut down before the answer came.
    Cancelled = 7,
    Failed = 8
};

const char* ToString(HttpError error);

struct HttpResponse {
    HttpError error = HttpError::None;
    // 0 when no HTTP answer came.
    int status = 0;
    std::string body;
    // For a log line: what went wrong, in words.
    std::string errorText;

    bool Ok() const { return error == HttpError::None; }
};

}  // namespace engine
