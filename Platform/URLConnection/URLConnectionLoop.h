#pragma once
#include "Platform/Foundation/RunLoop.h"

#include <curl/curl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class URLConnection;

// The one libcurl multi handle of the process, driven by the main run loop: a watcher thread waits for
// the sockets libcurl asked to watch and posts their readiness to the main loop, where libcurl does its
// work (curl_multi_socket_action) and the connections hand their events to their delegates. libcurl's
// timeouts are timers of the main loop. libcurl is only ever called on the main thread.
class URLConnectionLoop
{
public:
    static URLConnectionLoop& Instance();

    void Add(const std::shared_ptr<URLConnection>& connection, CURL* easy);
    void Remove(CURL* easy);

    ~URLConnectionLoop();

private:
    URLConnectionLoop();

    static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* loop, void* socketData);
    static int OnTimer(CURLM* multi, long timeoutMs, void* loop);

    void WatchSockets();
    void Act(curl_socket_t socket, int eventMask);
    void CompleteFinishedTransfers();
    void DeliverAll();
    void WakeWatcher();

    CURLM* m_Multi;
    std::map<CURL*, std::shared_ptr<URLConnection>> m_Connections;
    RunLoop::TimerId m_Timer = 0;
    bool m_TimerSet = false;

    // Shared with the watcher thread.
    std::mutex m_Mutex;
    std::map<curl_socket_t, int> m_Watched;
    // Sockets libcurl stopped watching so far: readiness polled before a removal is dropped.
    uint64_t m_RemovalCount = 0;
    bool m_ActionPending = false;
    bool m_Quit = false;
    int m_WakeFd;
    std::thread m_Watcher;
};
