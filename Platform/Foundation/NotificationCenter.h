#pragma once
#include <any>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The values of a notification's user info, by key.
using NotificationInfo = std::map<std::string, std::any>;

struct Notification
{
    std::string name;
    const void* object = nullptr;
    NotificationInfo userInfo;
};

// Delivers posted notifications to the observers of their name, synchronously on the posting thread, in
// the order the observers were added. An observer removed while a notification is delivered gets no
// later notification, the current one included when it has not been reached yet.
class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& Default();

    void AddObserver(const void* observer, const std::string& name, Handler handler);
    // Removes every observation of the observer.
    void RemoveObserver(const void* observer);
    void Post(const std::string& name, const void* object, NotificationInfo userInfo = {});

private:
    struct Observation
    {
        uint64_t id;
        const void* observer;
        std::string name;
        Handler handler;
    };

    bool IsObserving(uint64_t id);

    std::recursive_mutex m_Mutex;
    std::vector<Observation> m_Observations;
    uint64_t m_NextId = 1;
};
