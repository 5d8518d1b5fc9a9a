#pragma once

#include <stdexcept>
#include <string>

namespace app {

// A soak run found a broken invariant: the run stops, its report and the frame's dump written.
class SoakBreach : public std::runtime_error {
public:
    explicit SoakBreach(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace app
