#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

// The slot through which a lower library reaches a service of a higher one (a seam): the higher library
// installs its service at start-up and removes it (null) at shut-down; callers ask for it and treat null
// as "no such service". One slot per service type; Tag tells apart two slots of one type.
//
//   ServiceSlot<ObjectPersistence>::Install(&persistentManager);
//   if (ObjectPersistence* persistence = ServiceSlot<ObjectPersistence>::Get()) ...
//
// Installation happens before worker threads use the service; the slot is atomic so that a reader on
// another thread never sees a torn pointer.

// Every slot that has held a service at some time, so that a shut-down can be checked to have emptied them
// all (InstalledServiceSlots). A slot joins when its first service is installed. The list has a fixed
// capacity and no heap, since slots are filled before the memory manager starts and read after it stops.
class ServiceSlotRegistry
{
public:
    using InstalledQuery = bool (*)();

    static void Add(const char* slotName, InstalledQuery installed)
    {
        std::lock_guard<std::mutex> lock(s_Lock);
        if (s_Count < s_Entries.size())
            s_Entries[s_Count++] = Entry{slotName, installed};
    }

    // The names of the slots that hold a service now.
    static std::vector<const char*> InstalledServiceSlots()
    {
        std::lock_guard<std::mutex> lock(s_Lock);
        std::vector<const char*> installed;
        for (size_t index = 0; index < s_Count; ++index)
            if (s_Entries[index].installed())
                installed.push_back(s_Entries[index].slotName);
        return installed;
    }

private:
    struct Entry
    {
        const char* slotName;
        InstalledQuery installed;
    };

    // Room for every slot type of the engine with a wide margin; a slot beyond it is not listed.
    static constexpr size_t kCapacity = 1024;

    static inline std::mutex s_Lock;
    static inline std::array<Entry, kCapacity> s_Entries{};
    static inline size_t s_Count = 0;
};

template <typename Service, typename Tag = Service> class ServiceSlot
{
public:
    ServiceSlot() = delete;

    static void Install(Service* service)
    {
        s_Service.store(service, std::memory_order_release);
        if (service != nullptr && !s_Listed.exchange(true, std::memory_order_acq_rel))
            ServiceSlotRegistry::Add(__PRETTY_FUNCTION__, &IsInstalled);
    }
    static Service* Get() { return s_Service.load(std::memory_order_acquire); }

private:
    static bool IsInstalled() { return Get() != nullptr; }

    static inline std::atomic<Service*> s_Service{nullptr};
    static inline std::atomic<bool> s_Listed{false};
};

// Installs a service for the lifetime of a scope and puts back what was installed before (tests and
// short-lived installations).
template <typename Service, typename Tag = Service> class ScopedService
{
public:
    explicit ScopedService(Service* service) : m_Previous(ServiceSlot<Service, Tag>::Get())
    {
        ServiceSlot<Service, Tag>::Install(service);
    }
    ~ScopedService() { ServiceSlot<Service, Tag>::Install(m_Previous); }

    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Service* m_Previous;
};
