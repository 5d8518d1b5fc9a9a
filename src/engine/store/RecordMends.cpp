/*
 * Looks the record's owner up in the scene on each report; without one, the report is silently
 * dropped.
 */
#include "engine/store/RecordMends.h"

#include "engine/core/Scene.h"

namespace engine {

void RecordMends::Report(const Scene& scene, std::string_view what) {
    if (auto* owner = scene.Find<RecordMends>()) {
        owner->Mended(what);
    }
}

}  // namespace engine
