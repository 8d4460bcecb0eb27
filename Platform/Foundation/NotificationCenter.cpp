#include "Platform/Foundation/NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::Default()
{
    // Never destroyed: observers that go during the process's exit still remove themselves.
    static NotificationCenter* const center = new NotificationCenter();
    return *center;
}

void NotificationCenter::AddObserver(const void* observer, const std::string& name, Handler handler)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Observations.push_back({m_NextId++, observer, name, std::move(handler)});
}

void NotificationCenter::RemoveObserver(const void* observer)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    std::erase_if(m_Observations, [observer](const Observation& o) { return o.observer == observer; });
}

bool NotificationCenter::IsObserving(uint64_t id)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return std::any_of(m_Observations.begin(), m_Observations.end(),
                       [id](const Observation& o) { return o.id == id; });
}

void NotificationCenter::Post(const std::string& name, const void* object, NotificationInfo userInfo)
{
    std::vector<Observation> matching;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        for (const Observation& observation : m_Observations)
            if (observation.name == name)
                matching.push_back(observation);
    }
    const Notification notification{name, object, std::move(userInfo)};
    for (const Observation& observation : matching)
        if (IsObserving(observation.id))
            observation.handler(notification);
}
