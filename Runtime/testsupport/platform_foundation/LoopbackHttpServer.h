/*
 * Answers HTTP requests from a background thread with whatever a test's handler returns, and keeps
 * a record of the requests for the test to inspect. The constructor opens the listening socket and
 * starts the thread; from there Serve accepts a client, and ServeClient reads and parses the
 * request, records it, calls the handler and sends the answer. The stop flag and the recorded
 * requests are the state shared between threads: the first is atomic, the second is guarded by a
 * mutex. RunMainLoopUntil is the waiting half of such a test, turning the main run loop while the
 * server works on its own thread.
 */
#pragma once
#include "Platform/Foundation/RunLoop.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A small HTTP/1.1 server for tests on 127.0.0.1 (a free port), one thread serving one connection at a
// time; every answer closes its connection. Requests are bounded (64 KiB of header, 16 MiB of body) and
// the server stops when it is destroyed.
struct HttpExchange
{
    std::string method;
    // The request target as it was received: percent escapes are still in place and a query, if
    // there is one, is still attached.
    std::string path;
    // Field names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
};

struct HttpAnswer
{
    int status = 200;
    std::string reason = "OK";
    // Sent before the server's own Content-Length and Connection fields, so a field of either name
    // added here would go out twice.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // When false, the client can tell the end of the body only by the connection closing.
    bool sendContentLength = true;
    // When not 0, the body goes out in pieces of this size with the pause between them.
    size_t pieceSize = 0;
    std::chrono::milliseconds pause{0};
};

// The handler runs on the server's thread, so whatever it shares with the test's thread needs its
// own locking, and a slow handler holds up the clients behind it.
class LoopbackHttpServer
{
public:
    using Handler = std::function<HttpAnswer(const HttpExchange&)>;

    explicit LoopbackHttpServer(Handler handler) : m_Handler(std::move(handler))
    {
        m_Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname below reads back which one it
        // chose.
        address.sin_port = 0;
        bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_Listener, 16);
        socklen_t length = sizeof(address);
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        // Started last, when the socket listens and every member is built, because Serve uses them
        // at once. A client may connect as soon as the constructor returns: the connection waits
        // in the listen queue until it is accepted.
        m_Thread = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer()
    {
        // The order matters: the flag ends the loops, join waits until the thread has left them,
        // and only then is the listener closed, since the thread still polls it until that point.
        m_Stop = true;
        m_Thread.join();
        close(m_Listener);
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }
    int Port() const { return m_Port; }

    // Hands out a copy, so the caller can walk through it while further requests are being
    // recorded.
    std::vector<HttpExchange> Exchanges()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Exchanges;
    }

private:
    void Serve()
    {
        while (!m_Stop)
        {
            pollfd listener{m_Listener, POLLIN, 0};
            // The short wait lets the loop look at m_Stop about every 20 ms even when nobody
            // connects.
            if (poll(&listener, 1, 20) <= 0)
                continue;
            const int client = accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ServeClient(client);
            close(client);
        }
    }

    bool ReadSome(int client, std::string& received)
    {
        // Gives up after 250 polls of 20 ms, about 5 seconds without data. The count starts afresh
        // with each call, so a slow client that keeps sending is not cut off.
        for (int waited = 0; waited < 5000 && !m_Stop; waited += 20)
        {
            pollfd readable{client, POLLIN, 0};
            if (poll(&readable, 1, 20) <= 0)
                continue;
            char buffer[65536];
            const ssize_t count = recv(client, buffer, sizeof(buffer), 0);
            if (count <= 0)
                return false;
            received.append(buffer, static_cast<size_t>(count));
            return true;
        }
        return false;
    }

    void ServeClient(int client)
    {
        std::string received;
        size_t headerEnd;
        while ((headerEnd = received.find("\r\n\r\n")) == std::string::npos)
            if (received.size() > 65536 || !ReadSome(client, received))
                return;
        HttpExchange exchange;
        // The blank line is left out, so the last field has no line end after it and the loop
        // below finishes when find returns npos.
        const std::string head = received.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        const size_t firstBlank = requestLine.find(' ');
        const size_t secondBlank = requestLine.find(' ', firstBlank + 1);
        exchange.method = requestLine.substr(0, firstBlank);
        // For "GET /v1/achievements HTTP/1.1" the blanks are at 3 and 20, so 16 characters are
        // taken from position 4.
        exchange.path = requestLine.substr(firstBlank + 1, secondBlank - firstBlank - 1);
        while (lineEnd != std::string::npos)
        {
            const size_t next = head.find("\r\n", lineEnd + 2);
            const std::string line =
                head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
            const size_t colon = line.find(':');
            if (colon != std::string::npos)
            {
                std::string name = line.substr(0, colon);
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char c) { return std::tolower(c); });
                // A field that occurs twice keeps its last value.
                exchange.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
            }
            lineEnd = next;
        }
        const auto lengthField = exchange.headers.find("content-length");
        // Without a Content-Length the body counts as empty; a chunked body is not decoded.
        const size_t bodyLength = lengthField == exchange.headers.end() ? 0 : std::stoul(lengthField->second);
        if (bodyLength > (16u << 20))
            return;
        // The read that completed the header may already have brought part of the body; the loop
        // fetches the rest.
        exchange.body = received.substr(headerEnd + 4);
        while (exchange.body.size() < bodyLength)
            if (!ReadSome(client, exchange.body))
                return;
        {
            // Recorded before the handler runs, so a test can see a request whose answer is still
            // delayed. The lock is released first, which lets the handler call Exchanges itself.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Exchanges.push_back(exchange);
        }
        const HttpAnswer answer = m_Handler(exchange);
        std::string text = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason + "\r\n";
        for (const auto& [name, value] : answer.headers)
            text += name + ": " + value + "\r\n";
        if (answer.sendContentLength)
            text += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
        text += "Connection: close\r\n\r\n";
        if (!Send(client, text.data(), text.size()))
            return;
        const size_t pieceSize = answer.pieceSize == 0 ? answer.body.size() : answer.pieceSize;
        // A body of 10 bytes with pieceSize 4 goes out as 4, 4 and 2 bytes with two pauses. An
        // empty body skips the loop, so a piece size of 0 cannot make it spin.
        for (size_t offset = 0; offset < answer.body.size() && !m_Stop; offset += pieceSize)
        {
            if (offset > 0)
                std::this_thread::sleep_for(answer.pause);
            if (!Send(client, answer.body.data() + offset, std::min(pieceSize, answer.body.size() - offset)))
                return;
        }
    }

    bool Send(int client, const char* bytes, size_t length)
    {
        while (length > 0 && !m_Stop)
        {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // connection closed by the client into an error here instead of a SIGPIPE that would
            // end the test process.
            const ssize_t sent = send(client, bytes, length, MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes += sent;
            length -= static_cast<size_t>(sent);
        }
        return length == 0;
    }

    Handler m_Handler;
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::vector<HttpExchange> m_Exchanges;
};

// Turns the main run loop until the condition holds or the time is up; answers the condition.
inline bool RunMainLoopUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds limit = std::chrono::milliseconds(10000))
{
    const auto deadline = RunLoop::Clock::now() + limit;
    while (!condition())
    {
        // Checked after the condition, so a condition that became true in the last turn still
        // counts, and one that holds from the start succeeds even with a limit of 0.
        if (RunLoop::Clock::now() >= deadline)
            return false;
        // The time passed on is at most 20 ms ahead, because the condition may be changed by
        // another thread without anything waking the run loop.
        RunLoop::Main().RunOnce(std::min(deadline, RunLoop::Clock::now() + std::chrono::milliseconds(20)));
    }
    return true;
}
