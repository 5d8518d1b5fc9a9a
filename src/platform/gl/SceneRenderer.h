#pragma once

#include "platform/gl/GlProgram.h"
#include "platform/gl/HeightMap.h"
#include "platform/gl/ModelMeshCache.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/ShadowMap.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Scene;
class Camera;
class Lighting;
}  // namespace engine

namespace platform::gl {

// Draws the 3D side of a scene: a soft background, every active MeshRenderer (instanced by shared
// model), the low rim around the box's play area, and particle bursts; lit by the scene's Lighting
// with filtered shadows and the sky's occlusion from above. It only reads the scene.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the scene into the bound framebuffer of `size` pixels; false when it has no camera.
    bool Render(engine::Scene& scene, glm::ivec2 size, int64_t frame, RenderStats& stats);
    // Clears to the background alone (a scene without a camera).
    void ClearBackground(const glm::vec4& color, RenderStats& stats);

private:
    struct Batch {
        ModelMeshCache::Parts parts;
        std::vector<ModelInstance> opaque;
        std::vector<ModelInstance> transparent;
        std::vector<ModelInstance> casters;
    };

    void Collect(engine::Scene& scene);
    void CollectRim(engine::Scene& scene);
    void DrawBackground(const engine::Lighting* lighting, RenderStats& stats);
    void DrawShadowCasters(GlProgram& program, const glm::mat4& viewProj, int64_t frame, RenderStats& stats);
    void DrawModels(const engine::Camera& camera, const engine::Lighting* lighting, int64_t frame,
                    RenderStats& stats);
    void DrawParticles(engine::Scene& scene, const engine::Camera& camera, RenderStats& stats);
    // A fingerprint of everything the light's maps show: the casters' poses and the light.
    uint64_t CasterFingerprint(const glm::vec3& lightDir) const;

    GlProgram _model;
    GlProgram _depth;
    GlProgram _height;
    GlProgram _background;
    GlProgram _particles;
    ModelMeshCache _meshes;
    ShadowMap _shadow;
    HeightMap _sky;
    glm::mat4 _lightViewProj{1.0f};
    glm::mat4 _skyViewProj{1.0f};
    GLuint _emptyVao = 0;
    GLuint _particleVao = 0;
    GLuint _particleBuffer = 0;
    std::unordered_map<const void*, Batch> _batches;
    ModelMeshCache::Parts _rimParts;
    // The shadow and sky maps are redrawn only when what casts into them moved: a settled heap
    // costs one pass a frame instead of three.
    uint64_t _mapsFingerprint = 0;
    bool _mapsValid = false;
};

}  // namespace platform::gl
