/*
 * Gives each HttpError a fixed lower-case text for log lines. The strings are literals, so callers
 * may keep the pointer.
 */
#include "engine/net/HttpResponse.h"

namespace engine {

const char* ToString(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "none";
        case HttpError::Timeout:
            return "timeout";
        case HttpError::ConnectionFailed:
            return "connection failed";
        case HttpError::BadResponse:
            return "bad response";
        case HttpError::Status:
            return "status";
        case HttpError::TooLarge:
            return "too large";
        case HttpError::InvalidRequest:
            return "invalid request";
        case HttpError::Cancelled:
            return "cancelled";
        case HttpError::Failed:
            return "failed";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // case, compilers can warn when a new enumerator lacks its text.
    return "?";
}

}  // namespace engine
