#pragma once

#include "engine/net/HttpClientOptions.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The thread that runs every transfer of one HttpClient through libcurl's multi interface, so that
// many requests share it and a stop interrupts the wait at once.
class HttpWorker {
public:
    // Runs on the worker thread, once per request.
    using Completion = std::function<void(HttpResponse)>;

    explicit HttpWorker(HttpClientOptions options);
    // Aborts every transfer, completes each with HttpError::Cancelled and joins the thread.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Any thread. Starts the thread with the first request.
    void Start(uint64_t id, HttpRequest request, Completion done);
    // Any thread. The transfer is dropped; its completion runs with HttpError::Cancelled.
    void Cancel(uint64_t id);

private:
    struct Job {
        uint64_t id;
        HttpRequest request;
        Completion done;
    };
    struct Transfer;

    void Run();
    void Begin(Job job);
    void CollectFinished();
    void Finish(uint64_t id, HttpResponse response);
    void Wake();

    HttpClientOptions _options;
    std::mutex _mutex;
    std::vector<Job> _incoming;
    std::vector<uint64_t> _cancelled;
    bool _stopping = false;
    bool _running = false;
    void* _multi = nullptr;
    // Worker thread only.
    std::map<uint64_t, std::unique_ptr<Transfer>> _active;
    std::thread _thread;
};

}  // namespace engine
