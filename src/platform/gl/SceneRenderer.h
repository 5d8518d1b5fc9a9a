#pragma once

#include "platform/gl/GlProgram.h"
#include "platform/gl/HeightMap.h"
#include "platform/gl/ModelMeshCache.h"
#include "platform/gl/PassProfiler.h"
#include "platform/gl/RenderQuality.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/ShadowMap.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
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

    // Draws the scene into the default framebuffer of `window` pixels: the sky over the whole
    // window, the world inside `area` (a GL viewport, bottom-left origin); false when it has no camera.
    bool Render(engine::Scene& scene, glm::ivec2 window, glm::ivec4 area, int64_t frame, RenderStats& stats,
                PassProfiler& profiler);
    void SetQuality(RenderQuality quality);
    // Clears to the background alone (a scene without a camera).
    void ClearBackground(const glm::vec4& color, RenderStats& stats);

private:
    struct Batch {
        ModelMeshCache::Parts parts;
        float radius = 0.0f;  // of a sphere about the model's origin holding all its parts
        ModelDetail detail = ModelDetail::Full;
        std::vector<ModelInstance> opaque;
        std::vector<ModelInstance> transparent;
        std::vector<ModelInstance> casters;
    };

    void Collect(engine::Scene& scene);
    void CollectRim(engine::Scene& scene);
    void DrawBackground(const engine::Lighting* lighting, RenderStats& stats);
    void DrawShadowMap(int64_t frame, RenderStats& stats, PassProfiler& profiler);
    void DrawHeightMap(int64_t frame, RenderStats& stats, PassProfiler& profiler);
    // Every caster into the bound map: at its batch's detail, or one step coarser.
    void DrawShadowCasters(GlProgram& program, const glm::mat4& viewProj, int64_t frame, RenderStats& stats,
                           bool coarser);
    void DrawCasters(GlProgram& program, const glm::mat4& viewProj, int64_t frame, RenderStats& stats,
                     const std::function<ModelDetail(const Batch&)>& detailOf);
    void DrawModels(const engine::Camera& camera, const engine::Lighting* lighting, int64_t frame,
                    RenderStats& stats);
    // The detail each model is drawn at this frame, from the size its largest item shows at.
    void ChooseDetail(const engine::Camera& camera);
    // The batches with opaque instances, near ones first, each batch's instances sorted the same way.
    std::vector<Batch*> SortFrontToBack(const glm::vec3& eye);
    void DrawParticles(engine::Scene& scene, const engine::Camera& camera, RenderStats& stats);
    // A fingerprint of everything the light's maps show: the casters' poses and the light.
    uint64_t CasterFingerprint(const glm::vec3& lightDir) const;

    GlProgram _model;
    GlProgram _modelLow;
    GlProgram _depth;
    GlProgram _height;
    GlProgram _background;
    GlProgram _particles;
    ModelMeshCache _meshes;
    std::unique_ptr<ShadowMap> _shadow;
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
    bool _shadowStale = true;
    bool _heightStale = true;
    bool _heightMapsTurn = false;  // at low quality while the heap moves: which map is redrawn next
    RenderQuality _quality = RenderQuality::High;
};

}  // namespace platform::gl
