/*
 * Logs an unanswered request's line as a warning, passed as an argument so that braces in it stay
 * literal.
 */
#include "engine/core/Event.h"

#include "engine/core/Log.h"

namespace engine {

void ReportUnansweredRequest(std::string_view line) {
    Log::Warning("{}", line);
}

}  // namespace engine
