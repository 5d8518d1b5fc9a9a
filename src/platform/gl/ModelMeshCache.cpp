#include "platform/gl/ModelMeshCache.h"

namespace platform::gl {

ModelMesh& ModelMeshCache::Get(const Parts& parts, int64_t frame) {
    auto& entry = _entries[parts.get()];
    if (!entry.mesh) {
        entry.parts = parts;
        entry.mesh = std::make_unique<ModelMesh>(ModelGeometry::Build(*parts));
    }
    entry.lastUsed = frame;
    return *entry.mesh;
}

void ModelMeshCache::Trim(int64_t frame, int64_t unusedFrames) {
    std::erase_if(_entries, [&](const auto& kv) { return frame - kv.second.lastUsed > unusedFrames; });
}

}  // namespace platform::gl
