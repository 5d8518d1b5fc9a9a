#pragma once

#include "engine/graphics/MeshPart.h"
#include "platform/gl/ModelMesh.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::gl {

// The GPU mesh of each model, keyed by its shared parts list: renderers that share one list (the
// items of one model) share one mesh. A mesh unused for a while is dropped.
class ModelMeshCache {
public:
    using Parts = std::shared_ptr<const std::vector<engine::MeshPart>>;

    // The mesh of the parts list at that detail, built on first use.
    ModelMesh& Get(const Parts& parts, int64_t frame, ModelDetail detail = ModelDetail::Full);
    // Drops meshes not used in the last `unusedFrames` frames.
    void Trim(int64_t frame, int64_t unusedFrames = 600);
    size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        Parts parts;  // kept so the key's address is not reused by another list while cached
        std::unique_ptr<ModelMesh> meshes[3];  // by ModelDetail
        int64_t lastUsed = 0;
    };
    std::unordered_map<const void*, Entry> _entries;
};

}  // namespace platform::gl
