#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Handle of one handler on an Event. Unsubscribes when it is destroyed or Unsubscribe() is called,
// so a logic that keeps its handles in a list drops them all at once when it is disabled.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : _unsubscribe(std::exchange(other._unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            _unsubscribe = std::exchange(other._unsubscribe, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe() {
        if (_unsubscribe) {
            std::exchange(_unsubscribe, nullptr)();
        }
    }
    bool Active() const { return static_cast<bool>(_unsubscribe); }

private:
    std::function<void()> _unsubscribe;
};

// A list of handlers run in subscription order. Raising with no handler does nothing; a handler may
// subscribe or unsubscribe (itself or others) and raise events while it runs. A handler added during a
// raise first runs on the next raise; one removed during a raise does not run again.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        _state->slots.push_back(slot);
        std::weak_ptr<State> weakState = _state;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakState, weakSlot] {
            auto state = weakState.lock();
            auto live = weakSlot.lock();
            if (!state || !live) {
                return;
            }
            live->alive = false;
            state->Compact();
        });
    }

    void Raise(Args... args) const {
        auto state = _state;  // survives an owner destroyed from inside a handler
        ++state->raising;
        const size_t count = state->slots.size();
        for (size_t i = 0; i < count && i < state->slots.size(); ++i) {
            auto slot = state->slots[i];
            if (slot->alive) {
                slot->handler(args...);
            }
        }
        --state->raising;
        state->Compact();
    }

    size_t HandlerCount() const {
        size_t n = 0;
        for (auto& s : _state->slots) {
            n += s->alive ? 1 : 0;
        }
        return n;
    }

private:
    struct Slot {
        Handler handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        int raising = 0;
        void Compact() {
            if (raising > 0) {
                return;
            }
            std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
        }
    };
    std::shared_ptr<State> _state;
};

// Writes the line of a request asked with no handler to answer it (once per request).
void ReportUnansweredRequest(std::string_view line);

template <class Signature>
class Request;

// A question that one handler answers (a cost, a permission). Asking with no handler answers the
// fallback: the default value of R, or the one a named request is given. A named request reports a
// missing answer once, in its own log line: when its owner checks for an answer (at the owner's
// start, once every subsystem that may answer is enabled), or when it is asked after its handler
// went away (the answering component was disabled).
template <class R, class... Args>
class Request<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    Request() : _state(std::make_shared<State>()) {}
    // unanswered: the warning logged when nothing answers; fallback: the answer meanwhile.
    Request(std::string unanswered, R fallback) : Request() {
        _state->unanswered = std::move(unanswered);
        _state->fallback = std::move(fallback);
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    [[nodiscard]] Subscription SetHandler(Handler handler) {
        _state->handler = std::move(handler);
        _state->answeredBefore = true;
        std::weak_ptr<State> weak = _state;
        return Subscription([weak] {
            if (auto state = weak.lock()) {
                state->handler = nullptr;
            }
        });
    }

    R Ask(Args... args) const {
        auto state = _state;
        if (!state->handler) {
            if (state->answeredBefore) {
                Report(*state);
            }
            return state->fallback;
        }
        // A copy: the handler may replace itself while it answers.
        auto handler = state->handler;
        return handler(args...);
    }
    bool HasHandler() const { return static_cast<bool>(_state->handler); }
    // Logs the request's warning, once, when no handler answers it now.
    void ReportIfUnanswered() const {
        if (!_state->handler) {
            Report(*_state);
        }
    }

private:
    struct State {
        Handler handler;
        R fallback{};
        std::string unanswered;
        bool answeredBefore = false;
        bool reported = false;
    };
    static void Report(State& state) {
        if (!state.unanswered.empty() && !std::exchange(state.reported, true)) {
            ReportUnansweredRequest(state.unanswered);
        }
    }
    std::shared_ptr<State> _state;
};

}  // namespace engine
