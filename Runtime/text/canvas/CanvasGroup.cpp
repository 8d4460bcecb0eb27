/*
 * Keeps a group's settings and tells the subtree when they may have changed, and computes the
 * combined alpha that groups give a node. Awaking, being added or removed, a new alpha and a
 * changed transform parent all lead to NotifyChanged, which sends one message down the hierarchy.
 * The alpha is not cached here: WalkCanvasGroupAlpha multiplies it anew on each call.
 */
#include "Runtime/text/canvas/CanvasGroup.h"

#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>

namespace
{
// Both the loaded bit (1) and the bit of objects added at run time (4): such an awake tells nothing.
constexpr int32_t kSilentAwakeBits = 5;

void OnGroupParentChanged(Component* component, int32_t, MessageData&)
{
    static_cast<CanvasGroup*>(component)->NotifyChanged();
}

void InitializeCanvasGroupClass()
{
    // A new parent can bring other groups above this one, so the subtree's combined alpha may
    // change although no field here did.
    RegisterMessageCallback(CanvasGroup::kClassID, Messages::OnTransformParentChanged, &OnGroupParentChanged,
                            kMessageParameterNone);
}
} // namespace

CanvasGroup::CanvasGroup(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

template <typename TransferFunction> void CanvasGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Alpha, "m_Alpha");
    transfer.Transfer(m_Interactable, "m_Interactable");
    transfer.Transfer(m_BlocksRaycasts, "m_BlocksRaycasts");
    transfer.Transfer(m_IgnoreParentGroups, "m_IgnoreParentGroups");
    // The three switches before this are single bytes, so the stream is padded before whatever
    // follows.
    transfer.Align();
}

OXLEN_DEFINE_TRANSFER(CanvasGroup)

void CanvasGroup::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Both bits must be set to stay silent: mode 5 sends nothing, while mode 1 or 4 alone still
    // notifies.
    if ((static_cast<int32_t>(mode) & kSilentAwakeBits) != kSilentAwakeBits)
        NotifyChanged();
}

void CanvasGroup::CheckConsistency()
{
    Super::CheckConsistency();
    m_Alpha = std::clamp(m_Alpha, 0.0f, 1.0f);
}

void CanvasGroup::AddToManager()
{
    NotifyChanged();
}

void CanvasGroup::RemoveFromManager()
{
    NotifyChanged();
}

void CanvasGroup::SetAlpha(float alpha)
{
    // Compared unclamped: with 1 stored, passing 2 stores 1 again and still notifies the subtree.
    if (alpha == m_Alpha)
        return;
    m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
    NotifyChanged();
}

void CanvasGroup::NotifyChanged()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    Transform* transform = gameObject->GetTransformComponent();
    if (transform == nullptr)
        return;
    MessageData none;
    transform->SendMessageToHierarchy(Messages::OnCanvasGroupChanged, none);
}

CanvasGroupAlpha WalkCanvasGroupAlpha(const Transform* node, const Transform* stop)
{
    CanvasGroupAlpha result{1.0f, false};
    for (const Transform* current = node; current != nullptr && current != stop;
         current = current->GetParent())
    {
        const GameObject* gameObject = current->GetGameObject();
        if (gameObject == nullptr)
            continue;
        const auto* group =
            static_cast<const CanvasGroup*>(gameObject->FindComponentExact(CanvasGroup::kClassID));
        if (group == nullptr || !group->GetEnabled())
            continue;
        // Alphas of 0.5 on the node and 0.5 on an ignoring parent give 0.25 with the flag set,
        // whatever lies above. Without groups the result stays 1 and false.
        result.alpha *= group->GetAlpha();
        if (group->GetIgnoreParentGroups())
        {
            result.endedAtIgnoringGroup = true;
            break;
        }
    }
    return result;
}

float GetCanvasGroupAlpha(const Transform* node, const Transform* stop)
{
    return WalkCanvasGroupAlpha(node, stop).alpha;
}

void RegisterCanvasGroupClass()
{
    RegisterClassOf<CanvasGroup>(&InitializeCanvasGroupClass);
}
