#pragma once
#include <cstddef>
#include <cstdint>

// The engine's module callback lists. Each module's registration function adds one function to each list;
// the engine runs the lists before and while it creates its modules at start and when it cleans up.

using EngineModuleCallback = void (*)();

class EngineModuleCallbackList
{
public:
    static constexpr size_t kCapacity = 32;

    // Appends the function; a full list reports and keeps what it has.
    void Register(EngineModuleCallback callback);
    // Runs the functions in the order they were added.
    void Run() const;
    size_t Count() const { return m_Count; }

private:
    EngineModuleCallback m_Callbacks[kCapacity] = {};
    size_t m_Count = 0;
};

struct EngineModuleCallbacks
{
    EngineModuleCallbackList beforeModuleCreation;
    EngineModuleCallbackList moduleCreation;
    EngineModuleCallbackList moduleDestruction;
    // Set once the module registrations have run: they run the first time the engine runs the lists.
    uint8_t modulesRegistered = 0;
};

// Created on first use and destroyed by the shut-down callbacks; null only when there was no memory for
// it (reported).
EngineModuleCallbacks* GetEngineModuleCallbacks();
