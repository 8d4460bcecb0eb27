/*
 * Keeps one function pointer per slot and checks the range on each access, so a slot outside 0 to
 * 41 reads as empty and a write to it is dropped.
 */
#include "Runtime/player/loop/ModuleHooks.h"

void ModuleHookTable::Set(int32_t slot, ModuleHook hook)
{
    if (slot >= 0 && slot < kSlotCount)
        m_Slots[slot] = hook;
}

void ModuleHookTable::Clear(int32_t slot, ModuleHook hook)
{
    if (Get(slot) == hook)
        Set(slot, nullptr);
}

ModuleHook ModuleHookTable::Get(int32_t slot) const
{
    return slot >= 0 && slot < kSlotCount ? m_Slots[slot] : nullptr;
}

void ModuleHookTable::Call(int32_t slot) const
{
    if (ModuleHook hook = Get(slot))
        hook();
}

ModuleHookTable& GetModuleHooks()
{
    static constinit ModuleHookTable table;
    return table;
}
