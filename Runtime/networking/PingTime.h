#pragma once
#include "Runtime/foundation/threads/Mutex.h"

#include <atomic>
#include <cstdint>
#include <string>

// One ping request, shared by its requester and the ping thread: the round-trip time in milliseconds (-1
// while there is no answer) and whether the measurement has ended, both under the record's mutex. It is
// created holding one reference; whoever releases the last one destroys it.
class PingTime
{
public:
    explicit PingTime(std::string ip);
    PingTime(const PingTime&) = delete;
    PingTime& operator=(const PingTime&) = delete;

    void Retain();
    void Release();

    std::string GetIP();
    int32_t GetTime();
    bool IsDone();
    void SetTime(int32_t milliseconds);
    void SetDone(bool done);

private:
    ~PingTime() = default;

    Mutex m_Mutex;
    int32_t m_Time = -1;
    bool m_IsDone = false;
    std::string m_IP;
    std::atomic<int32_t> m_References{1};
};
