#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>

namespace platform::gl {

// The drawing passes of a frame, in the order they run. Text is the composing of text textures
// (on the processor, cached), which happens inside the UI pass.
enum class RenderPass { ShadowMap, HeightMap, Sky, Items, Particles, Ui, Text, Count };

// Times each pass of the frames it measures and counts the vertices and fragments the pipeline ran
// for it. Every Begin and End of a drawing pass waits for the drawing so far to finish, so each pass
// is timed alone; a software renderer then also writes out and reloads its tiles at each wait, so the
// frame is slower while it measures. Off, it costs nothing.
class PassProfiler {
public:
    PassProfiler();
    ~PassProfiler();
    PassProfiler(const PassProfiler&) = delete;
    PassProfiler& operator=(const PassProfiler&) = delete;

    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool Enabled() const { return _enabled; }
    // A drawing pass; one may begin and end several times a frame (the times add up), not nested.
    void Begin(RenderPass pass);
    void End(RenderPass pass);
    // Work on the processor alone (no waiting, no counts); may run inside a drawing pass.
    void BeginCpu(RenderPass pass);
    void EndCpu(RenderPass pass);
    void EndFrame();

    // One line per pass: mean milliseconds a frame, the share of frames that drew it, vertices and
    // fragments a frame where it drew.
    std::string Report() const;
    static const char* Name(RenderPass pass);

private:
    struct Totals {
        double seconds = 0.0;
        long long frames = 0;
        long long vertices = 0;
        long long fragments = 0;
    };
    struct Running {
        double seconds = 0.0;
        long long vertices = 0;
        long long fragments = 0;
        bool drawn = false;
    };

    static constexpr size_t kPasses = static_cast<size_t>(RenderPass::Count);
    bool _enabled = false;
    bool _statistics = false;
    GLuint _queries[2] = {0, 0};
    std::array<uint64_t, kPasses> _began{};
    long long _frames = 0;
    std::array<Running, kPasses> _frame{};
    std::array<Totals, kPasses> _totals{};
};

}  // namespace platform::gl
