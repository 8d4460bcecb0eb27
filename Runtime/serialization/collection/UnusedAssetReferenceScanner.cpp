/*
 * Reports the instance IDs an object refers to, one callback call per reference, so that the
 * collection can follow them. Game objects and transforms are walked directly through their
 * accessors, script behaviours go through the script service when there is one, and the remaining
 * classes use a generic reference visit. Nothing is kept between calls and the visited object is
 * not changed.
 */
#include "Runtime/serialization/collection/UnusedAssetReferenceScanner.h"

#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/deletion/ScriptLivenessService.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/transfer/GenerateIDFunctor.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"

namespace
{
constexpr TransferOptions kCollectionVisitOptions = 0x2002000;

// Hands every visited reference to the collection, unchanged.
class ReachableFunctor final : public GenerateIDFunctor
{
public:
    ReachableFunctor(ReachableCallback reachable, void* context) : m_Reachable(reachable), m_Context(context)
    {
    }

    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        m_Reachable(instanceID, m_Context);
        return instanceID;
    }

private:
    ReachableCallback m_Reachable;
    void* m_Context;
};

// A null object gives ID 0, so the callback must accept 0: a transform without a parent reports
// it.
int32_t InstanceIDOf(const Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

void MarkComponents(const GameObject& gameObject, ReachableCallback reachable, void* context)
{
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
        reachable(gameObject.GetComponentAtIndex(i).GetInstanceID(), context);
}

// Links are reported both down and up, so following them from one transform leads to its whole
// hierarchy: from a leaf to its parent, and from there to the leaf's siblings.
void MarkTransformReferences(const Transform& transform, ReachableCallback reachable, void* context)
{
    if (transform.IsPersistent())
        reachable(InstanceIDOf(transform.GetGameObject()), context);
    for (size_t i = 0; i < transform.GetChildCount(); ++i)
        reachable(transform.GetChild(i).GetInstanceID(), context);
    reachable(InstanceIDOf(transform.GetParent()), context);
}
} // namespace

void UnusedAssetReferenceScanner::VisitReferences(Object& object, ReachableCallback reachable, void* context)
{
    switch (object.GetClassID())
    {
    case ClassID::GameObject:
        // A game object that is not persistent reports nothing at all; it does not fall back to
        // the generic visit.
        if (object.IsPersistent())
            MarkComponents(static_cast<GameObject&>(object), reachable, context);
        return;
    case ClassID::Transform:
        MarkTransformReferences(static_cast<Transform&>(object), reachable, context);
        return;
    case ClassID::MonoBehaviour:
        // Without the script runtime the behaviour's fields are read by the reference visit below.
        if (ScriptLivenessService* scripts = ServiceSlot<ScriptLivenessService>::Get())
        {
            // The owning game object is reported here, apart from the references the script
            // service reports.
            if (object.IsPersistent())
                reachable(InstanceIDOf(static_cast<Component&>(object).GetGameObject()), context);
            scripts->ReportBehaviourReferences(object, reachable, context);
            return;
        }
        [[fallthrough]];
    default:
    {
        ReachableFunctor functor(reachable, context);
        // Write-back is off and the functor answers each ID as it got it, so this visit only
        // reads.
        ReferenceRemapTransfer transfer(kCollectionVisitOptions, functor, false);
        object.RemapObjectReferences(transfer);
        return;
    }
    }
}
