#pragma once
#include "Runtime/Mono/ScriptingBindings.h"
#include "artifacts/generated/common/runtime/ApplicationNatives.h"
#include "script_api/bindings/BindingSlotTable.h"

// While it lives, the script API's get_isPlaying binding answers false (edit-time code runs); the engine's
// native is put back at its end. Each swap forgets the resolved slots of the binding's table.
class ScopedNotPlaying
{
public:
    ScopedNotPlaying() { Use(reinterpret_cast<const void*>(&NotPlaying)); }
    ~ScopedNotPlaying() { Use(reinterpret_cast<const void*>(&application_natives::GetIsPlaying)); }
    ScopedNotPlaying(const ScopedNotPlaying&) = delete;
    ScopedNotPlaying& operator=(const ScopedNotPlaying&) = delete;

private:
    static bool NotPlaying() { return false; }
    static void Use(const void* native)
    {
        RegisterBinding("OxlenEngine.Application::get_isPlaying", native);
        for (OxlenEngine::NamedBindingSlot& slot : OxlenEngine::ApplicationBindingSlots())
            slot.slot.function = nullptr;
    }
};
