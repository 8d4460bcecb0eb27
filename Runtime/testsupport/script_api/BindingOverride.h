#pragma once
#include "script_api/bindings/BindingSlotTable.h"

#include <gtest/gtest.h>

#include <cstring>

// Points the binding slot of a full name at a test's function while it lives, and puts back what the slot
// held: the script side then calls the test's function in place of the registered native.
class BindingOverride
{
public:
    template <typename Function> BindingOverride(const char* fullName, Function function)
    {
        for (std::span<OxlenEngine::NamedBindingSlot> table : OxlenEngine::AllBindingSlotTables())
            for (OxlenEngine::NamedBindingSlot& slot : table)
                if (std::strcmp(slot.fullName, fullName) == 0)
                    m_Slot = &slot;
        EXPECT_NE(m_Slot, nullptr) << fullName;
        if (m_Slot == nullptr)
            return;
        m_Previous = m_Slot->slot.function;
        m_Slot->slot.function = reinterpret_cast<void (*)()>(function);
    }
    ~BindingOverride()
    {
        if (m_Slot != nullptr)
            m_Slot->slot.function = m_Previous;
    }
    BindingOverride(const BindingOverride&) = delete;
    BindingOverride& operator=(const BindingOverride&) = delete;

private:
    OxlenEngine::NamedBindingSlot* m_Slot = nullptr;
    void (*m_Previous)() = nullptr;
};
