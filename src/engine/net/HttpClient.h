#pragma once

#include "engine/core/Event.h"
#include "engine/net/HttpClientOptions.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>

namespace engine {

class CallbackQueue;
class HttpWorker;

// HTTP on a worker thread of its own (started with the first request). Every request ends, within its
// timeout, in exactly one result: an answer or a clear error, never an exception. Destroying the client
// aborts what is in flight at once; no callback runs after that.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // mainThread carries results to game code and must outlive the client.
    explicit HttpClient(CallbackQueue& mainThread, HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread only. onDone runs once on the main thread, in the delivery of a later frame, never
    // inside Send. Dropping the returned handle first aborts the request and onDone never runs.
    [[nodiscard]] Subscription Send(HttpRequest request, Callback onDone);
    // From any thread, for a caller that works on a thread of its own: the result is taken from the
    // future there and never passes through the main thread. Shutting down answers HttpError::Cancelled.
    std::future<HttpResponse> Fetch(HttpRequest request);

    const HttpClientOptions& Options() const { return _options; }

private:
    struct Pending {
        std::map<uint64_t, Callback> callbacks;
        HttpWorker* worker = nullptr;
    };
    static void Deliver(const std::weak_ptr<Pending>& pending, uint64_t id, const std::string& what,
                        const HttpResponse& response);

    CallbackQueue& _mainThread;
    HttpClientOptions _options;
    std::atomic<uint64_t> _nextId{1};
    std::unique_ptr<HttpWorker> _worker;
    std::shared_ptr<Pending> _pending;
};

}  // namespace engine
