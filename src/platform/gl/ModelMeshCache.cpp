/*
 * Builds a model's GPU mesh when a detail is first asked for, and hands out the same one until
 * Trim drops the model.
 */
#include "platform/gl/ModelMeshCache.h"

namespace platform::gl {

ModelMesh& ModelMeshCache::Get(const Parts& parts, int64_t frame, ModelDetail detail) {
    auto& entry = _entries[parts.get()];
    auto& mesh = entry.meshes[static_cast<size_t>(detail)];
    if (!mesh) {
        entry.parts = parts;
        mesh = std::make_unique<ModelMesh>(ModelGeometry::Build(*parts, detail));
    }
    entry.lastUsed = frame;
    return *mesh;
}

// All details of a model share one last-used frame and go together. At frame 1000 with a limit of
// 600, frame 400 stays and 399 goes.
void ModelMeshCache::Trim(int64_t frame, int64_t unusedFrames) {
    std::erase_if(_entries, [&](const auto& kv) { return frame - kv.second.lastUsed > unusedFrames; });
}

}  // namespace platform::gl
