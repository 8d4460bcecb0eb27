#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/modules/AnimationInterface.h"

#include <cstdint>

// A class's one custom animation binding (a Binding with its kBindingType): made under the label and
// registered with the animation module by the class's initialisation when a module exists; unregistered
// before it is freed by the class's clean-up, so that the module never holds a freed binding.
template <typename Binding> class RegisteredAnimationBinding
{
public:
    constexpr explicit RegisteredAnimationBinding(MemoryLabel label) : m_Label(label) {}

    void Register(int32_t classID)
    {
        IAnimation* animation = GetVantorAnimation();
        if (animation == nullptr || m_Binding != nullptr)
            return;
        m_Binding = OXLEN_NEW(Binding, m_Label);
        animation->RegisterBinding(classID, Binding::kBindingType, m_Binding);
    }
    void Free(int32_t classID)
    {
        if (m_Binding == nullptr)
            return;
        if (IAnimation* animation = GetVantorAnimation())
            animation->UnregisterBinding(classID, Binding::kBindingType);
        OXLEN_DELETE(m_Binding, m_Label);
        m_Binding = nullptr;
    }

private:
    MemoryLabel m_Label;
    Binding* m_Binding = nullptr;
};
