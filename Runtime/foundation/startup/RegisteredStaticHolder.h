#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"

#include <cstdint>
#include <cstring>
#include <new>

// How a holder's object comes to exist.
enum StaticHolderCreationMode : int32_t
{
    kStaticHolderCreateImmediately = 0,   // when the holder registers
    kStaticHolderCreateDuringStartup = 1, // in the start-up callbacks
    // Any other mode registers no creation at all.
};

// A module's global object, created at registration or during the start-up callbacks and destroyed in the
// shut-down callbacks, in storage of the holder's memory label.
template <typename T> struct RegisteredStaticHolder
{
    static constexpr size_t kNameCapacity = 32;

    T* object = nullptr;
    MemoryLabel label;
    uint64_t alignment;
    char name[kNameCapacity] = {};
    char areaName[kNameCapacity] = {};

    constexpr RegisteredStaticHolder(MemoryLabel memoryLabel,
                                     uint64_t memoryAlignment = kDefaultMemoryAlignment)
        : label(memoryLabel), alignment(memoryAlignment)
    {
    }

    // Copies both names (cut to 31 characters), registers the creation the mode asks for and always the
    // destruction, both with the given order. The table is the process's own outside tests.
    static void Register(RegisteredStaticHolder& holder, const char* holderName, const char* holderAreaName,
                         int32_t creationMode, int32_t order,
                         StartupCallbackTable& table = GetStartupCallbackTable())
    {
        CopyName(holder.name, holderName);
        CopyName(holder.areaName, holderAreaName);
        StartupCallbackFunction initialize = nullptr;
        if (creationMode == kStaticHolderCreateImmediately)
            holder.Create();
        else if (creationMode == kStaticHolderCreateDuringStartup)
            initialize = &CreateCallback;
        table.Register(initialize, &DestroyCallback, order, &holder);
    }

    // Creates the object unless it exists. Without memory the object stays absent.
    void Create()
    {
        if (object != nullptr)
            return;
        void* storage = OXLEN_NEW_BYTES(label, sizeof(T), static_cast<uint32_t>(alignment));
        if (storage != nullptr)
            object = new (storage) T();
    }

    void Destroy()
    {
        if (object == nullptr)
            return;
        object->~T();
        FreeLabelled(object, label);
        object = nullptr;
    }

private:
    static void CreateCallback(void* holder) { static_cast<RegisteredStaticHolder*>(holder)->Create(); }
    static void DestroyCallback(void* holder) { static_cast<RegisteredStaticHolder*>(holder)->Destroy(); }

    static void CopyName(char (&target)[kNameCapacity], const char* source)
    {
        size_t length = source == nullptr ? 0 : strnlen(source, kNameCapacity - 1);
        if (length != 0)
            std::memcpy(target, source, length);
        target[length] = '\0';
    }
};

// Registers a holder from static initialisation. Define it in the translation unit whose functions use the
// holder: a static library links that unit whenever the module is used, and the registration with it.
template <typename T> struct StaticHolderRegistration
{
    StaticHolderRegistration(RegisteredStaticHolder<T>& holder, const char* name, const char* areaName,
                             int32_t creationMode, int32_t order)
    {
        RegisteredStaticHolder<T>::Register(holder, name, areaName, creationMode, order);
    }
};
