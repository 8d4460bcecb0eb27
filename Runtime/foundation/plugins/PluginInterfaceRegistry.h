#pragma once
#include <cstdint>

// Interfaces that engine modules publish to native plugins (tables of plain functions), looked up by a
// 128-bit identifier. Plugins receive the table of the two functions below.

// Ordered by the high half, then the low half, both unsigned.
struct InterfaceGUID
{
    uint64_t high;
    uint64_t low;
};

bool operator<(const InterfaceGUID& a, const InterfaceGUID& b);

// The table handed to plugins: plain functions callable from C that take the identifier by address.
struct PluginInterfaces
{
    // The interface registered under the identifier, or null.
    void* (*GetInterface)(const InterfaceGUID* guid);
    // Registers the interface unless the identifier is taken; the first registration stays.
    void (*RegisterInterface)(const InterfaceGUID* guid, void* pointer);
};

// The table; its functions are filled by InitializePluginInterfaceRegistry.
PluginInterfaces* GetPluginInterfaces();

// Start-up callback (order -1, before the order-0 callbacks): creates the empty registry and fills the table.
void InitializePluginInterfaceRegistry();
// Shut-down callback: frees the registry. Afterwards the table's functions find nothing and register nothing.
void CleanupPluginInterfaceRegistry();
// Whether the registry exists: from the foundation's start until its stop.
bool IsPluginInterfaceRegistryInitialized();
