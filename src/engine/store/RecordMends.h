#pragma once

#include <string_view>

namespace engine {

class Scene;

// The owner of the stored record, as the subsystems that take their fields in see it: a value they
// mend on the way in (a count below 0, a saved entry this build cannot use) is reported here, so the
// text as it was stored is kept aside before a save replaces it. The owner is a component of the
// scene, found by this type.
class RecordMends {
public:
    // `what` names the field mended ("coins", "lives.livesCount").
    virtual void Mended(std::string_view what) = 0;

    // Tells the scene's record owner, if it has one, that `what` was mended.
    static void Report(const Scene& scene, std::string_view what);

protected:
    ~RecordMends() = default;
};

}  // namespace engine
