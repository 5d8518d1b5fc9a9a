#pragma once

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace engine::test {

// A real HTTP server on 127.0.0.1 with a route for each kind of answer the client must survive.
class TestHttpServer {
public:
    TestHttpServer() {
        _server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        _server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        _server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        // Answers after 20 s, or once the server stops, so a client timeout is the only quick end.
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 2000 && !_stopping; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            res.set_content("late", "text/plain");
        });
        _server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Test") + ":" + req.body, "text/plain");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // The socket listens already; this only waits for the accepting loop.
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~TestHttpServer() {
        _stopping = true;
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    httplib::Server _server;
    std::atomic<bool> _stopping{false};
    int _port = 0;
    std::thread _thread;
};

// A raw TCP listener on 127.0.0.1 that answers every connection with bytes that are not HTTP.
class GarbageServer {
public:
    GarbageServer() {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        ::listen(_socket, 8);
        _thread = std::thread([this] { Serve(); });
    }
    ~GarbageServer() {
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        _thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    void Serve() {
        for (;;) {
            const int client = ::accept(_socket, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            char request[1024];
            [[maybe_unused]] ssize_t read = ::recv(client, request, sizeof(request), 0);
            const char garbage[] = "\x01\x02\xff garbage, not an answer \r\n\r\n\x7f";
            [[maybe_unused]] ssize_t sent = ::send(client, garbage, sizeof(garbage) - 1, MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int _socket = -1;
    int _port = 0;
    std::thread _thread;
};

// An address on 127.0.0.1 where nobody listens: a port the system just handed out and took back.
inline std::string RefusedUrl() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

}  // namespace engine::test
