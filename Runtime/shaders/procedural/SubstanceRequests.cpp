/*
 * Looks the system up afresh on each call and keeps no pointer to it, so a request made after the
 * system has been destroyed finds null instead of a stale object.
 */
#include "Runtime/shaders/procedural/SubstanceRequests.h"

#include "Runtime/shaders/procedural/SubstanceSystem.h"

void QueueSubstanceGeneration(ProceduralMaterial& material, bool forPackage)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueGeneration(material, forPackage);
}

void QueueSubstanceLink(ProceduralMaterial& material)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueLink(material);
}

void AddSubstanceAnimatedMaterial(ProceduralMaterial& material)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->AddAnimatedMaterial(material);
}

void RemoveSubstanceHandleUser(SubstanceKit::Handle* handle, int32_t materialID)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->RemoveHandleUser(handle, materialID);
}

void WaitForSubstanceCompletion()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->WaitForCompletion();
}

int32_t GetSubstanceLoadCounter()
{
    // A material that asks before a system exists gets 0, the same value a new system's counter
    // starts from.
    const SubstanceSystem* system = GetSubstanceSystem();
    return system != nullptr ? system->GetLoadCounter() : 0;
}
