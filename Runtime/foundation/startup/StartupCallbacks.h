#pragma once
#include <cstdint>

using StartupCallbackFunction = void (*)(void* userData);

// One registered pair of functions. A static object of this type registers its pair from static
// initialisation, before main; the table keeps entries of the same form.
struct StartupCallbackRegistration
{
    int32_t order = 0;
    void* userData = nullptr;
    StartupCallbackFunction initialize = nullptr;
    StartupCallbackFunction cleanup = nullptr;
    bool done = false;

    constexpr StartupCallbackRegistration() = default;

    // Registers the pair with the process's start-up table; nothing else.
    StartupCallbackRegistration(StartupCallbackFunction initializeFunction,
                                StartupCallbackFunction cleanupFunction, int32_t orderNumber,
                                void* data = nullptr);
};

// A fixed table of start-up and shut-down callbacks in static storage (it allocates nothing, so that
// registrations can run before the memory manager exists).
class StartupCallbackTable
{
public:
    static constexpr int32_t kCapacity = 350;

    constexpr StartupCallbackTable() = default;

    // Appends an entry with the done flag clear. The registrations are fixed in the program, so a table that
    // overflows is a fault of the program: it is reported and the process stops.
    void Register(StartupCallbackFunction initialize, StartupCallbackFunction cleanup, int32_t order,
                  void* userData);

    // Sorts the entries by ascending order (entries of equal order keep their registration order) and calls
    // every initialise function not yet done. Entries registered by an initialise function run at the end
    // of the same pass.
    void RunStartup();

    // Calls every clean-up function from the last entry to the first; done flags are left as they are.
    void RunShutdown();

    int32_t Count() const { return m_Count; }

private:
    StartupCallbackRegistration m_Entries[kCapacity];
    int32_t m_Count = 0;
};

// The process's one table.
StartupCallbackTable& GetStartupCallbackTable();

void RegisterStartupCallbacks(StartupCallbackFunction initialize, StartupCallbackFunction cleanup,
                              int32_t order, void* userData = nullptr);
void RunStartupCallbacks();
void RunShutdownCallbacks();
