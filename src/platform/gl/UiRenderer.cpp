#include "platform/gl/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/View.h"
#include "platform/gl/LabelLayout.h"
#include "platform/gl/detail/Shaders.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {
namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

// The frame scaled by k about the centre of its rect (a view's show or hide animation).
engine::RectTransform::Frame ScaledAboutCentre(engine::RectTransform::Frame frame, float k) {
    const glm::vec2 c = frame.CanvasRect().Center();
    frame.offset = c + (frame.offset - c) * k;
    frame.scale *= k;
    return frame;
}

}  // namespace

UiRenderer::UiRenderer(FontSet& fonts) : _texts(fonts) {
    _program.Build("ui", detail::kUiVertex, detail::kUiFragment);
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void UiRenderer::Render(const std::vector<engine::Scene*>& scenes, glm::ivec4 area, int64_t frame,
                        RenderStats& stats, PassProfiler& profiler) {
    std::vector<engine::Canvas*> canvases;
    for (engine::Scene* scene : scenes) {
        const auto own = engine::UiRaycaster::CanvasesInDrawOrder(*scene);
        canvases.insert(canvases.end(), own.begin(), own.end());
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->sortOrder < b->sortOrder;
    });
    _size = glm::max(glm::ivec2(area.z, area.w), glm::ivec2(1));
    _origin = glm::ivec2(area.x, area.y);
    _frame = frame;
    _stats = &stats;
    _profiler = &profiler;
    glViewport(area.x, area.y, _size.x, _size.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    _program.Set("uScreen", glm::vec2(_size));
    _program.Set("uTexture", 0);
    glBindVertexArray(_vao);
    profiler.Begin(RenderPass::Ui);
    for (engine::Canvas* canvas : canvases) {
        _scale = canvas->ScaleFactor();
        DrawNode(canvas->gameObject(), engine::RectTransform::RootFrame(*canvas), State{});
    }
    profiler.End(RenderPass::Ui);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    _texts.Trim(frame);
}

void UiRenderer::DrawNode(const engine::GameObject& object, engine::RectTransform::Frame frame, State state) {
    if (const auto* view = object.GetComponent<engine::View>()) {
        const auto look = view->CurrentLook();
        if (!look.drawn || look.alpha <= 0.0f) {
            return;
        }
        state.alpha *= look.alpha;
        if (look.scale != 1.0f) {
            frame = ScaledAboutCentre(frame, look.scale);
        }
    }
    if (const auto* button = object.GetComponent<engine::Button>(); button && button->enabled()) {
        const glm::vec4 tint = button->CurrentTint();
        state.tint *= glm::vec4(glm::vec3(tint), 1.0f);
        state.alpha *= tint.a;
    }
    for (auto& c : object.Components()) {
        if (!c->enabled()) {
            continue;
        }
        if (auto* image = dynamic_cast<const engine::Image*>(c.get())) {
            DrawImage(*image, frame, state);
        } else if (auto* label = dynamic_cast<const engine::Label*>(c.get())) {
            DrawLabel(*label, frame, state);
        }
    }
    if (object.GetComponent<engine::RectMask>()) {
        const engine::Rect rect = frame.CanvasRect();
        state.clip = state.clipped ? state.clip.Intersect(rect) : rect;
        state.clipped = true;
    }
    for (engine::GameObject* child : object.Children()) {
        if (child->IsDestroyed()) {
            continue;
        }
        const auto* view = child->GetComponent<engine::View>();
        // A hidden view still draws while it fades out.
        if (child->ActiveSelf() || (view && view->IsFadingOut())) {
            DrawNode(*child, engine::RectTransform::ChildFrame(frame, *child), state);
        }
    }
}

void UiRenderer::ApplyClip(const State& state) {
    if (!state.clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    const glm::vec2 min = glm::floor(state.clip.min * _scale);
    const glm::vec2 size = glm::max(glm::ceil(state.clip.max * _scale) - min, glm::vec2(0.0f));
    glScissor(_origin.x + static_cast<GLint>(min.x), _origin.y + static_cast<GLint>(min.y),
              static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
}

void UiRenderer::DrawQuad(glm::vec2 centre, glm::vec2 half, float pad) {
    _program.Set("uCenter", centre);
    _program.Set("uHalf", half);
    _program.Set("uPad", pad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++_stats->drawCalls;
    ++_stats->uiElements;
}

void UiRenderer::DrawImage(const engine::Image& image, const engine::RectTransform::Frame& frame,
                           const State& state) {
    glm::vec4 color = image.color * state.tint;
    color.a *= state.alpha;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (color.a <= 0.0f || fill <= 0.0f) {
        return;
    }
    // The rect's own size and centre, turned by the frame's rotation in the shader.
    const glm::vec2 half = glm::abs(frame.layout.Size() * frame.scale) * 0.5f * _scale;
    if (half.x <= 0.0f || half.y <= 0.0f) {
        return;
    }
    ApplyClip(state);
    const float unit = _scale * frame.scale.x;
    glm::vec4 outline = image.outlineColor * state.tint;
    outline.a *= state.alpha;
    _program.Set("uTextured", 0);
    _program.Set("uShape", static_cast<int>(image.shape));
    _program.Set("uRadius", image.cornerRadius * unit);
    _program.Set("uColor", color);
    _program.Set("uOutlineColor", outline);
    _program.Set("uOutline", image.outlineWidth * unit);
    _program.Set("uFillMethod", static_cast<int>(image.fillMethod));
    _program.Set("uFillOrigin", static_cast<int>(image.fillOrigin));
    _program.Set("uFill", fill);
    _program.Set("uRotation", (image.rotation + frame.rotation) * kDegreesToRadians);
    DrawQuad(frame.CanvasCenter() * _scale, half, 1.0f);
}

void UiRenderer::DrawLabel(const engine::Label& label, const engine::RectTransform::Frame& frame,
                           const State& state) {
    const float alpha = label.color.a * state.alpha;
    if (label.text.empty() || alpha <= 0.0f) {
        return;
    }
    const TextComposer::Style style = LabelLayout::StyleOf(label, _scale);
    _profiler->BeginCpu(RenderPass::Text);
    const auto* texture = _texts.Get(label.text, style, _scale, _frame);
    _profiler->EndCpu(RenderPass::Text);
    if (!texture) {
        return;
    }
    // Placed in layout space (canvas units, before any scale), then mapped like the rect.
    const engine::Rect box = frame.layout;
    const glm::vec2 size = glm::vec2(texture->size) / _scale;
    const glm::vec2 min = LabelLayout::BlockMin(label, box, size);
    const glm::vec2 half = glm::abs(size * frame.scale) * 0.5f * _scale;
    glm::vec2 centre = frame.ToCanvas(min + size * 0.5f) * _scale;
    if (frame.scale == glm::vec2(1.0f) && frame.rotation == 0.0f) {
        // Unscaled text lands on whole pixels, so it stays crisp.
        centre = glm::floor(frame.ToCanvas(min) * _scale + 0.5f) + half;
    }
    ApplyClip(state);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->id);
    _program.Set("uTextured", 1);
    _program.Set("uColor", glm::vec4(glm::vec3(state.tint), alpha));
    _program.Set("uRotation", frame.rotation * kDegreesToRadians);
    DrawQuad(centre, half, 0.0f);
}

}  // namespace platform::gl
