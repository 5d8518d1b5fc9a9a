/*
 * Sends requests through a worker and brings results back in one of two ways. Send keeps the
 * callback in Pending, and the worker's completion posts to the queue, from where Deliver calls
 * it. Fetch bypasses both and fulfils a promise directly. Posted work and handles hold Pending
 * weakly, so they do nothing once the client is gone.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/net/detail/HttpWorker.h"
#include "engine/services/CallbackQueue.h"

#include <utility>

namespace engine {
namespace {

// Method and address without the query, which may hold an access key.
std::string Describe(const HttpRequest& request) {
    // Without a '?', find returns npos and substr keeps the whole address.
    return request.method + " " + request.url.substr(0, request.url.find('?'));
}

void LogOutcome(const std::string& what, const HttpResponse& response) {
    if (response.Ok()) {
        Log::Debug("HTTP {}: {} ({} bytes)", what, response.status, response.body.size());
    } else if (response.error != HttpError::Cancelled) {
        Log::Warning("HTTP {} failed ({}): {}", what, ToString(response.error), response.errorText);
    }
}

}  // namespace

HttpClient::HttpClient(CallbackQueue& mainThread, HttpClientOptions options)
    : _mainThread(mainThread),
      _options(std::move(options)),
      _worker(std::make_unique<HttpWorker>(_options)),
      _pending(std::make_shared<Pending>()) {
    _pending->worker = _worker.get();
}

HttpClient::~HttpClient() {
    // Callbacks go first, so that results the worker hands over while it stops find nobody to call.
    _pending->worker = nullptr;
    // Expires the weak pointers before the worker stops. Fetch does not use them, so its futures
    // are still answered during the worker's shutdown.
    _pending.reset();
    _worker.reset();
}

Subscription HttpClient::Send(HttpRequest request, Callback onDone) {
    const uint64_t id = _nextId++;
    _pending->callbacks[id] = std::move(onDone);
    std::weak_ptr<Pending> weak = _pending;
    CallbackQueue* queue = &_mainThread;
    std::string what = Describe(request);
    // The completion must not touch the callbacks map, which has no lock; it only posts, and
    // Deliver does the lookup.
    _worker->Start(id, std::move(request), [queue, weak, id, what](HttpResponse response) {
        queue->Post(weak,
                    [weak, id, what, response = std::move(response)] { Deliver(weak, id, what, response); });
    });
    return Subscription([weak, id] {
        auto pending = weak.lock();
        // Erasing first means a Cancelled result finds no callback. After delivery the entry is
        // already gone, so dropping the handle then cancels nothing.
        if (pending && pending->callbacks.erase(id) > 0 && pending->worker != nullptr) {
            pending->worker->Cancel(id);
        }
    });
}

void HttpClient::Deliver(const std::weak_ptr<Pending>& weak, uint64_t id, const std::string& what,
                         const HttpResponse& response) {
    auto pending = weak.lock();
    if (!pending) {
        return;
    }
    auto it = pending->callbacks.find(id);
    if (it == pending->callbacks.end()) {
        return;
    }
    // Taken out of the map before the call, so onDone may send again or drop its own handle
    // without disturbing the entry being run.
    Callback onDone = std::move(it->second);
    pending->callbacks.erase(it);
    LogOutcome(what, response);
    onDone(response);
}

std::future<HttpResponse> HttpClient::Fetch(HttpRequest request) {
    // A promise cannot be copied; sharing it keeps the lambda copyable.
    auto promise = std::make_shared<std::promise<HttpResponse>>();
    std::future<HttpResponse> result = promise->get_future();
    std::string what = Describe(request);
    _worker->Start(_nextId++, std::move(request), [promise, what](HttpResponse response) {
        LogOutcome(what, response);
        promise->set_value(std::move(response));
    });
    return result;
}

}  // namespace engine
