#pragma once
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

// A server for tests of what a client makes of a broken answer: it accepts one connection on 127.0.0.1 (a
// free port), reads the request's head, sends the given bytes exactly as they are (possibly none) and then,
// as asked, closes the connection or stays silent with it open until destroyed.
class RawAnswerServer
{
public:
    enum class Then
    {
        StaySilent,
        Close
    };

    RawAnswerServer(std::string answer, Then then) : m_Answer(std::move(answer)), m_Then(then)
    {
        m_Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_Listener, 4);
        socklen_t length = sizeof(address);
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_Url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
        m_Thread = std::thread([this] { Serve(); });
    }
    ~RawAnswerServer()
    {
        m_Stop = true;
        m_Thread.join();
        close(m_Listener);
    }
    RawAnswerServer(const RawAnswerServer&) = delete;
    RawAnswerServer& operator=(const RawAnswerServer&) = delete;

    const std::string& Url() const { return m_Url; }

private:
    bool WaitReadable(int socket)
    {
        pollfd readable{socket, POLLIN, 0};
        while (!m_Stop)
            if (poll(&readable, 1, 20) > 0)
                return true;
        return false;
    }
    void Serve()
    {
        if (!WaitReadable(m_Listener))
            return;
        const int client = accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client))
        {
            const ssize_t count = recv(client, buffer, sizeof(buffer), 0);
            if (count <= 0)
                break;
            request.append(buffer, static_cast<size_t>(count));
        }
        send(client, m_Answer.data(), m_Answer.size(), MSG_NOSIGNAL);
        while (m_Then == Then::StaySilent && !m_Stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        close(client);
    }

    std::string m_Answer;
    Then m_Then;
    std::string m_Url;
    int m_Listener = -1;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};
