#pragma once
#include <cstddef>
#include <cstdint>

// The engine's module callback lists. A module's library registers its module (one function in each list) at
// its start and unregisters it at its stop; the engine runs the lists before and while it creates its
// modules at start and when it cleans up.

using EngineModuleCallback = void (*)();

class EngineModuleCallbackList
{
public:
    static constexpr size_t kCapacity = 32;

    // Appends the function; a full list reports and keeps what it has.
    void Register(EngineModuleCallback callback);
    // Removes the first slot holding the function, keeping the order of the others; nothing when absent.
    void Unregister(EngineModuleCallback callback);
    // Runs the functions in the order they were added.
    void Run() const;
    size_t Count() const { return m_Count; }

private:
    EngineModuleCallback m_Callbacks[kCapacity] = {};
    size_t m_Count = 0;
};

// Destroyed with the shut-down callbacks, after every library's stop: a module still registered then is one
// whose library's stop did not unregister it, which the destruction reports and counts.
struct EngineModuleCallbacks
{
    ~EngineModuleCallbacks();

    EngineModuleCallbackList beforeModuleCreation;
    EngineModuleCallbackList moduleCreation;
    EngineModuleCallbackList moduleDestruction;
};

// One module's functions in the three lists.
struct EngineModule
{
    EngineModuleCallback beforeCreation;
    EngineModuleCallback creation;
    EngineModuleCallback destruction;
};

// Created on first use and destroyed by the shut-down callbacks; null only when there was no memory for
// it (reported).
EngineModuleCallbacks* GetEngineModuleCallbacks();

// Adds the module's functions to the lists, or removes them; nothing without lists.
void RegisterEngineModule(const EngineModule& module);
void UnregisterEngineModule(const EngineModule& module);

// How many modules the last destruction of the lists found still registered (0 before any).
size_t EngineModulesLeftAtShutDown();
