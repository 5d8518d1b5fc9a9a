#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A country's flag filling its rect (centred, in its own proportions), named by the country's
// two-letter code ("de", "US"); an empty code draws nothing. The game names only codes it knows to
// be countries: the renderer draws whatever pair of letters it is given.
class CountryFlag : public Graphic {
public:
    CountryFlag() { raycastTarget = false; }

    std::string countryCode;
};

}  // namespace engine
