#include "Platform/URLConnection/URLConnectionLoop.h"

#include "Platform/URLConnection/URLConnection.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace
{
// How long the watcher waits for the main loop to act on readiness before watching the sockets again; a
// repeated readiness is harmless to libcurl.
constexpr int kActionWaitMs = 250;
} // namespace

URLConnectionLoop& URLConnectionLoop::Instance()
{
    // Kept for the life of the process: the watcher thread may sit in poll() when the process ends.
    static URLConnectionLoop* loop = new URLConnectionLoop();
    return *loop;
}

URLConnectionLoop::URLConnectionLoop()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_Multi = curl_multi_init();
    curl_multi_setopt(m_Multi, CURLMOPT_SOCKETFUNCTION, &URLConnectionLoop::OnSocket);
    curl_multi_setopt(m_Multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_Multi, CURLMOPT_TIMERFUNCTION, &URLConnectionLoop::OnTimer);
    curl_multi_setopt(m_Multi, CURLMOPT_TIMERDATA, this);
    m_WakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_Watcher = std::thread([this] { WatchSockets(); });
}

URLConnectionLoop::~URLConnectionLoop()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    WakeWatcher();
    m_Watcher.join();
    close(m_WakeFd);
    curl_multi_cleanup(m_Multi);
}

void URLConnectionLoop::Add(const std::shared_ptr<URLConnection>& connection, CURL* easy)
{
    m_Connections[easy] = connection;
    curl_multi_add_handle(m_Multi, easy);
}

void URLConnectionLoop::Remove(CURL* easy)
{
    curl_multi_remove_handle(m_Multi, easy);
    // Erased last: the map may hold the connection's last reference.
    auto found = m_Connections.find(easy);
    if (found != m_Connections.end())
    {
        std::shared_ptr<URLConnection> connection = std::move(found->second);
        m_Connections.erase(found);
    }
}

int URLConnectionLoop::OnSocket(CURL*, curl_socket_t socket, int what, void* data, void*)
{
    URLConnectionLoop& loop = *static_cast<URLConnectionLoop*>(data);
    {
        std::lock_guard<std::mutex> lock(loop.m_Mutex);
        if (what == CURL_POLL_REMOVE)
        {
            loop.m_Watched.erase(socket);
            ++loop.m_RemovalCount;
        }
        else
            loop.m_Watched[socket] =
                (what & CURL_POLL_IN ? POLLIN : 0) | (what & CURL_POLL_OUT ? POLLOUT : 0);
    }
    loop.WakeWatcher();
    return 0;
}

int URLConnectionLoop::OnTimer(CURLM*, long timeoutMs, void* data)
{
    URLConnectionLoop& loop = *static_cast<URLConnectionLoop*>(data);
    if (loop.m_TimerSet)
        RunLoop::Main().CancelTimer(loop.m_Timer);
    loop.m_TimerSet = timeoutMs >= 0;
    if (timeoutMs >= 0)
    {
        loop.m_Timer = RunLoop::Main().AddTimer(RunLoop::Clock::now() + std::chrono::milliseconds(timeoutMs),
                                                [&loop]
                                                {
                                                    loop.m_TimerSet = false;
                                                    loop.Act(CURL_SOCKET_TIMEOUT, 0);
                                                    loop.CompleteFinishedTransfers();
                                                    loop.DeliverAll();
                                                });
    }
    return 0;
}

void URLConnectionLoop::WakeWatcher()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(m_WakeFd, &one, sizeof(one));
}

void URLConnectionLoop::WatchSockets()
{
    std::vector<pollfd> fds;
    for (;;)
    {
        fds.assign(1, pollfd{m_WakeFd, POLLIN, 0});
        bool waitingForAction;
        uint64_t removals;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Quit)
                return;
            waitingForAction = m_ActionPending;
            removals = m_RemovalCount;
            // While the main loop has not acted on the last readiness, only a wake-up is waited for.
            if (!waitingForAction)
                for (const auto& [socket, events] : m_Watched)
                    fds.push_back(pollfd{socket, static_cast<short>(events), 0});
        }
        const int readyCount = poll(fds.data(), fds.size(), waitingForAction ? kActionWaitMs : -1);
        if (readyCount < 0)
            continue;
        if (readyCount == 0 && waitingForAction)
        {
            // The posted action did not run (a reset run loop drops its blocks): watch the sockets again.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_ActionPending = false;
            continue;
        }
        if (fds[0].revents & POLLIN)
        {
            uint64_t count;
            [[maybe_unused]] const ssize_t read = ::read(m_WakeFd, &count, sizeof(count));
        }
        std::vector<std::pair<curl_socket_t, int>> ready;
        for (size_t index = 1; index < fds.size(); ++index)
        {
            const short revents = fds[index].revents;
            if (revents == 0)
                continue;
            int mask = 0;
            if (revents & (POLLIN | POLLHUP))
                mask |= CURL_CSELECT_IN;
            if (revents & POLLOUT)
                mask |= CURL_CSELECT_OUT;
            if (revents & (POLLERR | POLLNVAL))
                mask |= CURL_CSELECT_ERR;
            ready.emplace_back(fds[index].fd, mask);
        }
        if (ready.empty())
            continue;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_ActionPending = true;
        }
        DispatchAsyncMain(
            [this, removals, ready = std::move(ready)]
            {
                for (const auto& [socket, mask] : ready)
                {
                    // A socket removed since the poll may be closed and its number taken by a new one, which
                    // must not get the old socket's readiness (an error would fail its transfer). The rest
                    // is seen again by the next poll.
                    {
                        std::lock_guard<std::mutex> lock(m_Mutex);
                        if (m_RemovalCount != removals)
                            break;
                    }
                    Act(socket, mask);
                }
                CompleteFinishedTransfers();
                DeliverAll();
                {
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    m_ActionPending = false;
                }
                WakeWatcher();
            });
    }
}

void URLConnectionLoop::Act(curl_socket_t socket, int eventMask)
{
    int running = 0;
    curl_multi_socket_action(m_Multi, socket, eventMask, &running);
}

void URLConnectionLoop::CompleteFinishedTransfers()
{
    int remaining = 0;
    while (CURLMsg* message = curl_multi_info_read(m_Multi, &remaining))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        auto found = m_Connections.find(message->easy_handle);
        if (found != m_Connections.end())
            found->second->MarkCompleted(message->data.result);
    }
}

void URLConnectionLoop::DeliverAll()
{
    std::vector<std::shared_ptr<URLConnection>> connections;
    connections.reserve(m_Connections.size());
    for (const auto& entry : m_Connections)
        connections.push_back(entry.second);
    for (const std::shared_ptr<URLConnection>& connection : connections)
        connection->DeliverEvents();
}
