#include "app/CommandLineWords.h"

#include <cmath>
#include <cstdlib>

namespace app {

bool CommandLineWords::ParseSeconds(std::string_view text, double& out) {
    // strtod needs a terminated string and reads the C locale's numbers, which is what is typed here.
    const std::string word(text);
    if (word.empty()) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace app
