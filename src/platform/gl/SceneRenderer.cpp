/*
 * Draws one scene's 3D world: it gathers the mesh renderers into batches that share a parts list,
 * refreshes the shadow and height maps when their casters changed, then draws background, opaque
 * models, fading models and particles. The batches are rebuilt each frame and every later step
 * reads them, so Collect comes first, then ChooseDetail, then the fingerprint that decides whether
 * the maps are stale. The passes also rely on the GL state left by the ones before, above all the
 * depth mask, which has to be on again when a frame ends.
 */
#include "platform/gl/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/CameraComponent.h"
#include "engine/graphics/Lighting.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/RectTransform.h"
#include "platform/gl/detail/Shaders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>
#include <string>

namespace platform::gl {
namespace {

constexpr int kShadowMapSize = 1024;
constexpr int kSkyMapSize = 256;
// The part of the world the light's maps cover: the box, the tray and their surroundings.
constexpr glm::vec3 kMapCentre{0.0f, 0.5f, 0.9f};
constexpr float kShadowHalfExtent = 7.5f;
constexpr float kSkyHalfExtent = 7.0f;
constexpr float kMapDepth = 50.0f;
constexpr float kSkyBlurWorld = 0.5f;
constexpr float kRimHeight = 0.3f;
constexpr float kRimThickness = 0.2f;
constexpr glm::vec4 kRimColor{0.80f, 0.56f, 0.34f, 1.0f};

// Moves the colour towards white: an amount of 0 keeps it, 1 gives white, and 0.55 at 0.35 becomes
// about 0.71.
glm::vec3 Lighter(const glm::vec4& c, float amount) {
    return glm::mix(glm::vec3(c), glm::vec3(1.0f), amount);
}

struct Wall {
    glm::vec3 centre;
    glm::vec3 half;
};

// Takes only the collider's first shape, and reads its scaled size as half extents. On false, out
// is left untouched.
bool WallAt(engine::Scene& scene, const char* path, Wall& out) {
    engine::GameObject* object = scene.FindObject(path);
    const auto* collider = object ? object->GetComponent<engine::Collider>() : nullptr;
    if (!collider || collider->shapes.empty()) {
        return false;
    }
    out.centre = object->transform().Position();
    out.half = collider->shapes.front().size * object->transform().LossyScale();
    return true;
}

// Below this many pixels across (its bounding sphere's), a model is drawn at the reduced detail,
// whose silhouette strays from the full one's by under a pixel at high quality and under two at low
// quality (where the items of a full heap are reduced).
constexpr float kFullDetailPixelsHigh = 24.0f;
constexpr float kFullDetailPixelsLow = 64.0f;

// The radius is measured from the model's origin, not from the middle of its bounds, because
// ChooseDetail projects the sphere around the instance's position. Building the geometry is
// costly, so Collect asks for it only when a batch is new.
float ModelRadius(const std::vector<engine::MeshPart>& parts) {
    float radius = 0.0f;
    for (const ModelVertex& v : ModelGeometry::Build(parts, ModelDetail::Coarse).vertices) {
        radius = std::max(radius, glm::length(v.position));
    }
    return radius;
}

// Stretches the unit box of _rimParts to span min to max: the scale is max - min and the centre
// their mean. This works only while that box has size 1.
ModelInstance Block(glm::vec3 min, glm::vec3 max) {
    const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), (min + max) * 0.5f), max - min);
    return ModelInstance{m, kRimColor};
}

}  // namespace

SceneRenderer::SceneRenderer() : _shadow(std::make_unique<ShadowMap>(kShadowMapSize)), _sky(kSkyMapSize) {
    _model.Build("model", detail::kModelVertex, detail::kModelFragment);
    // The same fragment source with a prefix that selects the single shadow tap, so both programs
    // take the same uniforms in DrawModels.
    _modelLow.Build("model (low)", detail::kModelVertex,
                    std::string(detail::kOneShadowTap) + detail::kModelFragment);
    _depth.Build("depth", detail::kDepthVertex, detail::kDepthFragment);
    _height.Build("height", detail::kHeightVertex, detail::kHeightFragment);
    _background.Build("background", detail::kFullScreenVertex, detail::kBackgroundFragment);
    _particles.Build("particles", detail::kParticleVertex, detail::kParticleFragment);
    glGenVertexArrays(1, &_emptyVao);
    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleBuffer);
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    // Each particle is 8 floats: attribute 0 reads the first four (position and size), attribute 1
    // the last four (colour). DrawParticles must fill the buffer in this order.
    for (GLuint i = 0; i < 2; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<const void*>(i * 4 * sizeof(float)));
        // Advances once per instance rather than per vertex, so the four corners of a quad share
        // one particle's data.
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    engine::MeshPart unit;
    unit.shape = engine::PrimitiveShape::Box;
    unit.size = glm::vec3(1.0f);
    unit.gloss = 0.15f;
    _rimParts = std::make_shared<std::vector<engine::MeshPart>>(std::vector<engine::MeshPart>{unit});
}

// These objects are deleted by hand, so the GL context must still be current at this point.
SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &_particleBuffer);
    glDeleteVertexArrays(1, &_particleVao);
    glDeleteVertexArrays(1, &_emptyVao);
}

void SceneRenderer::Collect(engine::Scene& scene) {
    // The lists are emptied but the batches stay until the end of Collect, so a model still in use
    // keeps its radius and its vectors' memory from frame to frame.
    for (auto& [key, batch] : _batches) {
        batch.opaque.clear();
        batch.transparent.clear();
        batch.casters.clear();
    }
    for (engine::MeshRenderer* r : scene.FindAll<engine::MeshRenderer>()) {
        if (!r->IsActiveAndEnabled() || !r->parts || r->alpha <= 0.0f) {
            continue;
        }
        const glm::mat4 world = r->transform().WorldMatrix();
        // A tween that shrank an item to nothing leaves nothing to draw.
        if (glm::length(glm::vec3(world[0])) < 1e-4f) {
            continue;
        }
        glm::vec4 tint = r->material.BaseColor();
        tint.a *= r->alpha;
        // Batches are keyed by the address of the parts list, so renderers must share one list to
        // be drawn together. The batch holds its own reference to the list, which keeps that
        // address from being reused while the batch lives.
        Batch& batch = _batches[r->parts.get()];
        if (!batch.parts) {
            batch.parts = r->parts;
            batch.radius = ModelRadius(*r->parts);
        }
        (tint.a < 0.999f ? batch.transparent : batch.opaque).push_back(ModelInstance{world, tint});
        // Fading items are casters too, so an item's entry here does not depend on which list it
        // went to above.
        if (r->castsShadow) {
            batch.casters.push_back(ModelInstance{world, tint});
        }
    }
    CollectRim(scene);
    // Drops models that no renderer showed this frame; this also lets go of their parts lists.
    std::erase_if(_batches, [](const auto& kv) {
        return kv.second.opaque.empty() && kv.second.transparent.empty() && kv.second.casters.empty();
    });
}

// Builds the four rim blocks from the walls' current places. If one of the walls is missing or has
// no collider shape, no rim is drawn at all.
void SceneRenderer::CollectRim(engine::Scene& scene) {
    Wall left, right, back, front;
    if (!WallAt(scene, "Box/LeftWall", left) || !WallAt(scene, "Box/RightWall", right) ||
        !WallAt(scene, "Box/BackWall", back) || !WallAt(scene, "Box/FrontWall", front)) {
        return;
    }
    // The inner edges of the walls bound the play area; the rim stands just outside them.
    const float x0 = left.centre.x + left.half.x, x1 = right.centre.x - right.half.x;
    // Back is the low z side and front the high one. For the left side, a wall centred at x -3
    // with half width 0.5 gives x0 = -2.5, and its rim block spans -2.7 to -2.5.
    const float z0 = back.centre.z + back.half.z, z1 = front.centre.z - front.half.z;
    const float y0 = std::min({left.centre.y - left.half.y, back.centre.y - back.half.y, 0.0f});
    const float y1 = y0 + kRimHeight;
    const float t = kRimThickness;
    Batch& batch = _batches[_rimParts.get()];
    batch.parts = _rimParts;
    // The left and right blocks run on past both ends by the rim's thickness and fill the corners;
    // the back and front blocks fit between them, so no two overlap.
    batch.opaque.push_back(Block({x0 - t, y0, z0 - t}, {x0, y1, z1 + t}));
    batch.opaque.push_back(Block({x1, y0, z0 - t}, {x1 + t, y1, z1 + t}));
    batch.opaque.push_back(Block({x0, y0, z0 - t}, {x1, y1, z0}));
    batch.opaque.push_back(Block({x0, y0, z1}, {x1, y1, z1 + t}));
    // Copies the last four opaque entries, so it must directly follow exactly four pushes.
    batch.casters.insert(batch.casters.end(), batch.opaque.end() - 4, batch.opaque.end());
}

void SceneRenderer::ClearBackground(const glm::vec4& color, RenderStats&) {
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::DrawBackground(const engine::Lighting* lighting, RenderStats& stats) {
    const glm::vec4 base = lighting ? lighting->background : glm::vec4(0.55f, 0.75f, 0.9f, 1.0f);
    // The background neither tests nor writes depth, so everything drawn later lands in front of
    // it. DrawModels switches both on again.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    _background.Use();
    _background.Set("uTop", Lighter(base, 0.35f));
    _background.Set("uBottom", glm::vec3(base) * 0.92f);
    // The vertex shader needs no vertex data, but the core profile refuses to draw without a bound
    // vertex array.
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glBindVertexArray(0);
}

// With coarser set, Full items cast from Reduced models and Reduced ones from Coarse; otherwise
// the shadow uses the detail ChooseDetail picked.
void SceneRenderer::DrawShadowCasters(GlProgram& program, const glm::mat4& viewProj, int64_t frame,
                                      RenderStats& stats, bool coarser) {
    DrawCasters(program, viewProj, frame, stats, [coarser](const Batch& batch) {
        if (!coarser) {
            return batch.detail;
        }
        // A shadow is a soft outline: one step coarser than the item it falls from looks the same.
        return batch.detail == ModelDetail::Full ? ModelDetail::Reduced : ModelDetail::Coarse;
    });
}

void SceneRenderer::DrawCasters(GlProgram& program, const glm::mat4& viewProj, int64_t frame,
                                RenderStats& stats,
                                const std::function<ModelDetail(const Batch&)>& detailOf) {
    program.Use();
    program.Set("uViewProj", viewProj);
    // Sets the whole depth and blend state itself, since the maps are drawn before the passes that
    // would set it. Fetching a mesh also stamps it as used in this frame, which keeps Trim from
    // dropping it.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (auto& [key, batch] : _batches) {
        stats.drawCalls += _meshes.Get(batch.parts, frame, detailOf(batch)).Draw(batch.casters);
    }
}

void SceneRenderer::DrawModels(const engine::Camera& camera, const engine::Lighting* lighting, int64_t frame,
                               RenderStats& stats) {
    GlProgram& model = _quality == RenderQuality::Low ? _modelLow : _model;
    model.Use();
    model.Set("uViewProj", camera.ViewProjection());
    model.Set("uCameraPos", camera.Position());
    model.Set("uLightDir", lighting ? glm::normalize(lighting->direction) : glm::vec3(-0.3f, -1.0f, -0.4f));
    model.Set("uLightColor", lighting ? glm::vec3(lighting->color) : glm::vec3(1.0f));
    model.Set("uAmbient", lighting ? glm::vec3(lighting->ambient) : glm::vec3(0.35f));
    model.Set("uLightViewProj", _lightViewProj);
    model.Set("uShadowTexel", 1.0f / static_cast<float>(_shadow->Size()));
    model.Set("uSkyViewProj", _skyViewProj);
    // The units bound here must match the sampler uniforms: shadow map on 0, height map on 1.
    _shadow->BindTexture(0);
    model.Set("uShadowMap", 0);
    _sky.BindTexture(1);
    model.Set("uHeightMap", 1);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Every model is closed and wound counter-clockwise seen from outside: the faces turned away
    // are hidden by the near ones, and skipping them halves what the rasteriser sets up.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (Batch* batch : SortFrontToBack(camera.Position())) {
        stats.drawCalls += _meshes.Get(batch->parts, frame, batch->detail).Draw(batch->opaque);
        stats.meshInstances += static_cast<int>(batch->opaque.size() + batch->transparent.size());
    }
    // Fading models last, blended over what is behind them, without hiding each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Fading models are still tested against the opaque depth, so they stay hidden behind nearer
    // solid items.
    glDepthMask(GL_FALSE);
    for (auto& [key, batch] : _batches) {
        stats.drawCalls += _meshes.Get(batch.parts, frame, batch.detail).Draw(batch.transparent);
    }
    // glClear obeys the depth mask, so leaving it off would make the next depth clear do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// Picks one detail for a whole batch from its largest instance on screen, so a single near item
// keeps all copies at Full. An instance 30 pixels across is Full at high quality (limit 24) and
// Reduced at low (limit 64).
void SceneRenderer::ChooseDetail(const engine::Camera& camera) {
    const glm::vec3 right = camera.Right();
    for (auto& [key, batch] : _batches) {
        float pixels = 0.0f;
        for (const auto* list : {&batch.opaque, &batch.transparent}) {
            for (const ModelInstance& m : *list) {
                const glm::vec3 centre(m.model[3]);
                // The length of the first matrix column is the x scale; it stands for the whole
                // instance, which assumes even scaling.
                const float radius = batch.radius * glm::length(glm::vec3(m.model[0]));
                const glm::vec2 a = camera.WorldToScreenPoint(centre);
                // Stepping along the camera's right vector keeps the second point at the same
                // depth, so the distance on screen is the projected radius.
                const glm::vec2 b = camera.WorldToScreenPoint(centre + right * radius);
                pixels = std::max(pixels, 2.0f * glm::length(b - a));
            }
        }
        const float least = _quality == RenderQuality::Low ? kFullDetailPixelsLow : kFullDetailPixelsHigh;
        batch.detail = pixels < least ? ModelDetail::Reduced : ModelDetail::Full;
    }
}

// Sorts each opaque list in place and returns the batches that have one. The casters keep their
// order, because CasterFingerprint hashes them in sequence and a mere camera move would otherwise
// look like a change.
std::vector<SceneRenderer::Batch*> SceneRenderer::SortFrontToBack(const glm::vec3& eye) {
    // Near items first, and the models with the nearest items first: the depth test then rejects
    // the hidden parts of the heap (most of a deep one) and the floor under it before they are shaded.
    const auto distance = [&eye](const ModelInstance& m) {
        // Squared distances order the same as true ones and spare the root.
        const glm::vec3 d = glm::vec3(m.model[3]) - eye;
        return glm::dot(d, d);
    };
    std::vector<std::pair<float, Batch*>> order;
    for (auto& [key, batch] : _batches) {
        std::sort(batch.opaque.begin(), batch.opaque.end(),
                  [&](const ModelInstance& x, const ModelInstance& y) { return distance(x) < distance(y); });
        if (!batch.opaque.empty()) {
            order.emplace_back(distance(batch.opaque.front()), &batch);
        }
    }
    std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Batch*> batches;
    for (const auto& entry : order) {
        batches.push_back(entry.second);
    }
    return batches;
}

void SceneRenderer::DrawParticles(engine::Scene& scene, const engine::Camera& camera, RenderStats& stats) {
    std::vector<float> data;
    for (engine::ParticleEffect* effect : scene.FindAll<engine::ParticleEffect>()) {
        // A burst on a UI object is drawn by the UI, in its order.
        const bool onUi = effect->gameObject().GetComponent<engine::RectTransform>() != nullptr;
        if (onUi || !effect->IsActiveAndEnabled() || !effect->IsPlaying()) {
            continue;
        }
        for (int i = 0; i < effect->settings.count; ++i) {
            const auto p = effect->ParticleAt(i);
            data.insert(data.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g,
                                     p.color.b, p.color.a});
        }
    }
    if (data.empty()) {
        return;
    }
    // Eight floats per particle: 3 particles make 24 floats and a count of 3.
    const auto count = static_cast<GLsizei>(data.size() / 8);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    _particles.Use();
    _particles.Set("uViewProj", camera.ViewProjection());
    _particles.Set("uRight", camera.Right());
    _particles.Set("uUp", camera.Up());
    glEnable(GL_BLEND);
    // The shader's colour is added as it comes, and its alpha only decides how much of the
    // background remains, unlike the straight alpha blend in DrawModels.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are hidden by nearer models through the depth test DrawModels left on, but do not
    // hide each other.
    glDepthMask(GL_FALSE);
    glBindVertexArray(_particleVao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    stats.particles += count;
}

uint64_t SceneRenderer::CasterFingerprint(const glm::vec3& lightDir) const {
    // FNV-1a over the bytes: equal inputs give equal prints; a change anywhere almost surely shows.
    uint64_t hash = 1469598103934665603ull;
    const auto add = [&hash](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) {
            hash = (hash ^ p[i]) * 1099511628211ull;
        }
    };
    add(&lightDir, sizeof lightDir);
    for (const auto& [key, batch] : _batches) {
        add(&key, sizeof key);
        // The detail is part of the print because the shadow is drawn from it: a camera move that
        // changes a batch's detail must redraw the map.
        add(&batch.detail, sizeof batch.detail);
        for (const ModelInstance& instance : batch.casters) {
            // Only the matrix counts. The tint is left out, so a colour change or a fade does not
            // redraw the maps.
            add(&instance.model, sizeof instance.model);
        }
    }
    return hash;
}

void SceneRenderer::SetQuality(RenderQuality quality) {
    if (quality == _quality) {
        return;
    }
    _quality = quality;
    // The fingerprint does not cover the quality, so a switch has to mark both maps stale itself.
    _shadowStale = _heightStale = true;
}

void SceneRenderer::DrawShadowMap(int64_t frame, RenderStats& stats, PassProfiler& profiler) {
    profiler.Begin(RenderPass::ShadowMap);
    _shadow->BeginWrite();
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep faces, so lit surfaces
    // do not shadow themselves. It is switched off after the pass so that other draws keep their
    // true depth.
    glPolygonOffset(1.5f, 2.0f);
    DrawShadowCasters(_depth, _lightViewProj, frame, stats, _quality == RenderQuality::Low);
    glDisable(GL_POLYGON_OFFSET_FILL);
    profiler.End(RenderPass::ShadowMap);
}

void SceneRenderer::DrawHeightMap(int64_t frame, RenderStats& stats, PassProfiler& profiler) {
    profiler.Begin(RenderPass::HeightMap);
    _sky.BeginWrite();
    // The map is blurred over half a unit: the coarse models leave the same picture.
    DrawCasters(_height, _skyViewProj, frame, stats, [](const Batch&) { return ModelDetail::Coarse; });
    // Converts the blur from world units to texels: 0.5 / 14 * 256 is about 9.1.
    stats.drawCalls += _sky.Blur(kSkyBlurWorld / (2.0f * kSkyHalfExtent) * static_cast<float>(kSkyMapSize));
    profiler.End(RenderPass::HeightMap);
}

bool SceneRenderer::Render(engine::Scene& scene, glm::ivec2 window, glm::ivec4 area, int64_t frame,
                           RenderStats& stats, PassProfiler& profiler) {
    auto* cameraComponent = scene.Find<engine::CameraComponent>();
    if (!cameraComponent || !cameraComponent->IsActiveAndEnabled()) {
        // Tells the caller to try the next scene; nothing has been drawn or collected yet.
        return false;
    }
    const engine::Camera& camera = cameraComponent->Current();
    const engine::Lighting* lighting = scene.Find<engine::Lighting>();
    Collect(scene);

    const glm::vec3 lightDir = lighting ? lighting->direction : glm::vec3(-0.3f, -1.0f, -0.4f);
    _lightViewProj = ShadowMap::ViewProjection(kMapCentre, lightDir, kShadowHalfExtent, kMapDepth);
    _skyViewProj =
        ShadowMap::ViewProjection(kMapCentre, glm::vec3(0.0f, -1.0f, 0.0f), kSkyHalfExtent, kMapDepth);
    ChooseDetail(camera);
    const uint64_t fingerprint = CasterFingerprint(lightDir);
    if (fingerprint != _mapsFingerprint) {
        _mapsFingerprint = fingerprint;
        _shadowStale = _heightStale = true;
    }
    // While the heap moves, low quality redraws one map a frame, in turns: each lags a frame.
    const bool inTurns = _quality == RenderQuality::Low && _shadowStale && _heightStale;
    // While both maps stay stale in low quality, frames alternate: shadow, height, shadow, and so
    // on. Once the casters rest, only the map left over is stale, inTurns is false, and it is
    // drawn in the next frame.
    if (_shadowStale && !(inTurns && _heightMapsTurn)) {
        _shadowStale = false;
        DrawShadowMap(frame, stats, profiler);
    }
    if (_heightStale && !(inTurns && !_heightMapsTurn)) {
        // Cleared only when the map is really drawn, so a skipped map stays stale and gets its
        // turn later.
        _heightStale = false;
        DrawHeightMap(frame, stats, profiler);
    }
    _heightMapsTurn = inTurns ? !_heightMapsTurn : false;

    // The map passes draw into their own targets, so the window's framebuffer and viewport are set
    // again here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    profiler.Begin(RenderPass::Sky);
    glViewport(0, 0, window.x, window.y);
    // Colour needs no clearing, because the background covers the full window.
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawBackground(lighting, stats);
    profiler.End(RenderPass::Sky);
    // From here on drawing is confined to the game area, while the background filled the whole
    // window.
    glViewport(area.x, area.y, area.z, area.w);
    profiler.Begin(RenderPass::Items);
    DrawModels(camera, lighting, frame, stats);
    profiler.End(RenderPass::Items);
    profiler.Begin(RenderPass::Particles);
    DrawParticles(scene, camera, stats);
    profiler.End(RenderPass::Particles);
    glDisable(GL_BLEND);
    // Runs after all passes, when each mesh drawn this frame already carries its number.
    _meshes.Trim(frame);
    return true;
}

}  // namespace platform::gl
