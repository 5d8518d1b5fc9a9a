/*
 * Measures passes by draining the GL pipeline at both ends and reading a steady clock, with
 * optional shader invocation counts from two queries. Begin and End add to the running figures of
 * the current frame; EndFrame folds those into the totals and resets them, and Report averages the
 * totals. Passes timed on the processor take the same path without touching GL.
 */
#include "platform/gl/PassProfiler.h"

#include <fmt/format.h>

#include <chrono>

namespace platform::gl {
namespace {

uint64_t NowNanoseconds() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// Indexed by RenderPass, so the order has to follow the enum's.
constexpr const char* kNames[] = {"shadow map", "height map", "sky",       "items",
                                  "particles",  "ui",         "text (cpu)"};

}  // namespace

PassProfiler::PassProfiler() {
    // Vertex and fragment counts come from the pipeline statistics, where the driver has them.
    _statistics = epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
    if (_statistics) {
        glGenQueries(2, _queries);
    }
}

PassProfiler::~PassProfiler() {
    if (_statistics) {
        glDeleteQueries(2, _queries);
    }
}

const char* PassProfiler::Name(RenderPass pass) {
    return kNames[static_cast<size_t>(pass)];
}

void PassProfiler::Begin(RenderPass pass) {
    if (!_enabled) {
        return;
    }
    // Drains earlier work first, so that it is not charged to this pass. The clock is read last,
    // after the queries are started.
    glFinish();
    // GL allows one active query per target, which is why drawing passes cannot nest, while
    // BeginCpu may run inside one.
    if (_statistics) {
        glBeginQuery(GL_VERTEX_SHADER_INVOCATIONS_ARB, _queries[0]);
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, _queries[1]);
    }
    _began[static_cast<size_t>(pass)] = NowNanoseconds();
}

void PassProfiler::BeginCpu(RenderPass pass) {
    if (_enabled) {
        _began[static_cast<size_t>(pass)] = NowNanoseconds();
    }
}

void PassProfiler::EndCpu(RenderPass pass) {
    if (!_enabled) {
        return;
    }
    Running& running = _frame[static_cast<size_t>(pass)];
    running.seconds += static_cast<double>(NowNanoseconds() - _began[static_cast<size_t>(pass)]) * 1e-9;
    running.drawn = true;
}

void PassProfiler::End(RenderPass pass) {
    if (!_enabled) {
        return;
    }
    // GL calls return before the drawing is done; without this wait the clock would mostly measure
    // the time to submit it.
    glFinish();
    Running& running = _frame[static_cast<size_t>(pass)];
    running.seconds += static_cast<double>(NowNanoseconds() - _began[static_cast<size_t>(pass)]) * 1e-9;
    running.drawn = true;
    if (_statistics) {
        glEndQuery(GL_VERTEX_SHADER_INVOCATIONS_ARB);
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        GLuint64 vertices = 0;
        GLuint64 fragments = 0;
        // Reading a result waits until it is available, so this comes after the clock has been
        // read.
        glGetQueryObjectui64v(_queries[0], GL_QUERY_RESULT, &vertices);
        glGetQueryObjectui64v(_queries[1], GL_QUERY_RESULT, &fragments);
        running.vertices += static_cast<long long>(vertices);
        running.fragments += static_cast<long long>(fragments);
    }
}

void PassProfiler::EndFrame() {
    if (!_enabled) {
        return;
    }
    ++_frames;
    for (size_t i = 0; i < kPasses; ++i) {
        // Counts a frame once however often the pass ran in it, and leaves out frames without it.
        if (_frame[i].drawn) {
            _totals[i].seconds += _frame[i].seconds;
            _totals[i].vertices += _frame[i].vertices;
            _totals[i].fragments += _frame[i].fragments;
            ++_totals[i].frames;
        }
        _frame[i] = Running{};
    }
}

std::string PassProfiler::Report() const {
    std::string out;
    // Time is averaged over all measured frames, counts only over those that drew the pass. With 8
    // ms in total over 4 frames, 2 of them drawn, the line says 2.00 ms and 50%.
    const double frames = static_cast<double>(_frames > 0 ? _frames : 1);
    for (size_t i = 0; i < kPasses; ++i) {
        const Totals& t = _totals[i];
        const double drawn = static_cast<double>(t.frames > 0 ? t.frames : 1);
        out += fmt::format("pass {:<10}: {:6.2f} ms a frame, drawn in {:3.0f}% of frames", kNames[i],
                           t.seconds / frames * 1000.0, static_cast<double>(t.frames) / frames * 100.0);
        if (_statistics && i != static_cast<size_t>(RenderPass::Text)) {
            out += fmt::format(", {:.0f} vertices and {:.0f} fragments when drawn",
                               static_cast<double>(t.vertices) / drawn,
                               static_cast<double>(t.fragments) / drawn);
        }
        out += "\n";
    }
    return out;
}

}  // namespace platform::gl
