#pragma once
#include <atomic>

// The slot through which a lower library reaches a service of a higher one (a seam): the higher library
// installs its service at start-up and removes it (null) at shut-down; callers ask for it and treat null
// as "no such service". One slot per service type; Tag tells apart two slots of one type.
//
//   ServiceSlot<ObjectPersistence>::Install(&persistentManager);
//   if (ObjectPersistence* persistence = ServiceSlot<ObjectPersistence>::Get()) ...
//
// Installation happens before worker threads use the service; the slot is atomic so that a reader on
// another thread never sees a torn pointer.
template <typename Service, typename Tag = Service> class ServiceSlot
{
public:
    ServiceSlot() = delete;

    static void Install(Service* service) { s_Service.store(service, std::memory_order_release); }
    static Service* Get() { return s_Service.load(std::memory_order_acquire); }

private:
    static inline std::atomic<Service*> s_Service{nullptr};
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
