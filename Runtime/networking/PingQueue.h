#pragma once
#include "Runtime/foundation/threads/Thread.h"

#include <deque>

class PingTime;

// The network manager's pings: served first in, first out by one thread, at most one at a time and at most
// one started per service call (once a frame).
class PingQueue
{
public:
    PingQueue() = default;
    ~PingQueue();
    PingQueue(const PingQueue&) = delete;
    PingQueue& operator=(const PingQueue&) = delete;

    // Takes over one reference of the request.
    void Enqueue(PingTime* ping);
    // Starts the front request on the ping thread when the thread is idle; the queue's reference goes to it.
    void Service();
    // Waits for the running ping (asking the thread to stop); the queued requests stay.
    void JoinThread();
    // Waits for the running ping and releases every request still queued.
    void Stop();

    size_t GetQueuedCount() const { return m_Queue.size(); }
    bool IsPinging() const { return m_Thread.IsRunning(); }

private:
    std::deque<PingTime*> m_Queue;
    Thread m_Thread;
    bool m_ThreadStarted = false;
};
