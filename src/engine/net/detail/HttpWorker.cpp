/*
 * Runs HTTP transfers on one thread with libcurl's multi interface. Start and Cancel only queue
 * work under the mutex and wake the loop; Run takes the queues, begins and cancels transfers,
 * drives them and collects the finished ones. Transfers in _active are touched by that thread
 * alone and leave through Finish, which calls the completion. Completions therefore normally run
 * on the worker thread and must not block it for long.
 */
#include "engine/net/detail/HttpWorker.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Upper bound on one wait in Run; socket activity or Wake ends it sooner.
constexpr int PollMilliseconds = 1000;
constexpr std::array<const char*, 6> Methods{"GET", "POST", "PUT", "DELETE", "HEAD", "PATCH"};

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

// libcurl's global setup is per process, so several workers share this one call.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpError ErrorOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_SSL_CONNECT_ERROR:
            return HttpError::ConnectionFailed;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return HttpError::BadResponse;
        case CURLE_URL_MALFORMAT:
            return HttpError::InvalidRequest;
        // An aborted write also lands here, which is why Outcome looks at tooLarge before asking
        // for a mapping.
        default:
            return HttpError::Failed;
    }
}

HttpResponse ErrorResponse(HttpError error, std::string text) {
    HttpResponse response;
    response.error = error;
    response.errorText = std::move(text);
    return response;
}

}  // namespace

// One request with all the memory libcurl points into while it runs: the body, the header list,
// the error buffer and the object itself. It must stay at one address until its easy handle is
// removed, hence the unique_ptr.
struct HttpWorker::Transfer {
    Job job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    long timeoutMs = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Returning fewer bytes than offered makes libcurl abort the transfer. With a limit of
        // 1000 and 900 bytes stored, a chunk of 100 still fits and one of 101 stops it.
        if (transfer->body.size() + bytes > transfer->maxBytes) {
            transfer->tooLarge = true;
            return 0;
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    // False when the request cannot be sent as it stands.
    bool Configure(const HttpClientOptions& options) {
        const HttpRequest& request = job.request;
        easy = curl_easy_init();
        if (easy == nullptr) {
            return false;
        }
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        // Keeps libcurl from using signals for timeouts, which does not suit a process with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects get the same limit as the first address, so a server cannot send the client on
        // to another scheme such as file.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
        // A zero timeout means none to libcurl: every request keeps one.
        timeoutMs =
            std::max<long>(1, static_cast<long>(request.timeout.value_or(options.defaultTimeout).count()));
        // A request asking for 0 ms gets 1 ms; one that sets nothing gets the default from the
        // options.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        maxBytes = options.maxResponseBytes;
        for (const auto& [name, value] : request.headers) {
            // libcurl copies the string, so the temporary may go, but the list itself must outlive
            // the transfer; the destructor frees it after the easy handle.
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        return ConfigureMethod();
    }

    bool ConfigureMethod() {
        const HttpRequest& request = job.request;
        // The comparison is case-sensitive: "get" is refused.
        if (std::find(Methods.begin(), Methods.end(), request.method) == Methods.end()) {
            return false;
        }
        if (request.method == "HEAD") {
            // Naming HEAD through CUSTOMREQUEST would change only the verb, and libcurl would
            // still wait for a body.
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (request.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        if (!request.body.empty() || request.method == "POST") {
            // A POST comes here even when empty, so it is sent with a length of 0. The explicit
            // size lets the body contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            // libcurl does not copy this data; it reads from job.request, which must not change
            // during the transfer.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
        }
        return true;
    }

    // Builds the result from libcurl's code and the HTTP status. A finished answer keeps its body
    // even at status 404, while a transfer that broke off drops the partial body but keeps any
    // status already received.
    HttpResponse Outcome(CURLcode code) {
        HttpResponse response;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        if (code == CURLE_OK) {
            response.body = std::move(body);
            if (status < 200 || status >= 300) {
                response.error = HttpError::Status;
                response.errorText = fmt::format("HTTP status {}", status);
            }
            return response;
        }
        // tooLarge comes first because libcurl reports only a failed write.
        response.error = tooLarge ? HttpError::TooLarge : ErrorOf(code);
        if (response.error == HttpError::Timeout) {
            response.errorText = fmt::format("no answer within {} ms", timeoutMs);
        } else if (tooLarge) {
            response.errorText = fmt::format("answer longer than {} bytes", maxBytes);
        } else {
            // The buffer has the more specific text, but libcurl does not fill it for every error.
            response.errorText = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
        }
        return response;
    }
};

HttpWorker::HttpWorker(HttpClientOptions options) : _options(std::move(options)) {}

// The order matters: set the flag, wake the loop, join the thread, and only then free the multi
// handle, which Run uses until it returns. Without a request there is neither thread nor handle.
HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    Wake();
    if (_thread.joinable()) {
        _thread.join();
    }
    for (auto& job : _incoming) {
        job.done(ErrorResponse(HttpError::Cancelled, "the client shut down"));
    }
    if (_multi != nullptr) {
        curl_multi_cleanup(Multi(_multi));
    }
}

void HttpWorker::Start(uint64_t id, HttpRequest request, Completion done) {
    std::unique_lock lock(_mutex);
    if (_stopping) {
        // The completion runs on the caller's thread here, outside the lock, so it may call back
        // into the worker.
        lock.unlock();
        done(ErrorResponse(HttpError::Cancelled, "the client shut down"));
        return;
    }
    _incoming.push_back(Job{id, std::move(request), std::move(done)});
    // Checked under the lock, so two first requests at once still create a single thread and multi
    // handle.
    if (!_running) {
        InitCurlOnce();
        _multi = curl_multi_init();
        _running = true;
        _thread = std::thread([this] { Run(); });
    }
    // Wake takes the same mutex, so it must be released first.
    lock.unlock();
    Wake();
}

void HttpWorker::Cancel(uint64_t id) {
    {
        std::lock_guard lock(_mutex);
        _cancelled.push_back(id);
    }
    Wake();
}

void HttpWorker::Wake() {
    std::lock_guard lock(_mutex);
    if (_multi != nullptr) {
        // Among the multi functions this one may be called from another thread while the loop is
        // polling.
        curl_multi_wakeup(Multi(_multi));
    }
}

void HttpWorker::Run() {
    for (;;) {
        std::vector<Job> incoming;
        std::vector<uint64_t> cancelled;
        bool stopping = false;
        {
            // Jobs and the stop flag are read under one lock. As Start refuses jobs once the flag
            // is set, the pass that sees it also holds the last of them. Swapping the queues out
            // lets completions run unlocked.
            std::lock_guard lock(_mutex);
            incoming.swap(_incoming);
            cancelled.swap(_cancelled);
            stopping = _stopping;
        }
        for (auto& job : incoming) {
            Begin(std::move(job));
        }
        // Cancels follow the new jobs, so a request started and cancelled between two passes is
        // already in _active and gets its answer.
        for (uint64_t id : cancelled) {
            Finish(id, ErrorResponse(HttpError::Cancelled, "cancelled"));
        }
        if (stopping) {
            break;
        }
        int running = 0;
        curl_multi_perform(Multi(_multi), &running);
        CollectFinished();
        // A wake-up sent before this call is remembered and makes it return at once, so work
        // queued during the pass does not wait out the full second.
        curl_multi_poll(Multi(_multi), nullptr, 0, PollMilliseconds, nullptr);
    }
    // Each Finish erases its entry, so begin is read afresh until the map is empty.
    while (!_active.empty()) {
        Finish(_active.begin()->first, ErrorResponse(HttpError::Cancelled, "the client shut down"));
    }
}

void HttpWorker::Begin(Job job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    const uint64_t id = transfer->job.id;
    if (!transfer->Configure(_options)) {
        // The request never reached _active, so it is answered here, and the Transfer frees
        // whatever Configure had set up.
        transfer->job.done(ErrorResponse(
            HttpError::InvalidRequest, fmt::format("cannot send method '{}'", transfer->job.request.method)));
        return;
    }
    curl_multi_add_handle(Multi(_multi), transfer->easy);
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to libcurl stay
    // valid.
    _active[id] = std::move(transfer);
}

void HttpWorker::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Read before Finish, because removing the handle invalidates the message.
        const CURLcode code = message->data.result;
        Finish(transfer->job.id, transfer->Outcome(code));
    }
}

// Ends an active transfer and answers it once. An unknown id is ignored, which covers a cancel
// that arrives after the answer.
void HttpWorker::Finish(uint64_t id, HttpResponse response) {
    auto it = _active.find(id);
    if (it == _active.end()) {
        return;
    }
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    _active.erase(it);
    // The handle must leave the multi handle before the Transfer's destructor cleans it up.
    curl_multi_remove_handle(Multi(_multi), transfer->easy);
    // Moved out so that it survives the reset; it is called last, when the transfer's resources
    // are already released.
    Completion done = std::move(transfer->job.done);
    transfer.reset();
    done(std::move(response));
}

}  // namespace engine
