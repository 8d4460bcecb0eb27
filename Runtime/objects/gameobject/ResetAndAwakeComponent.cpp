/*
 * Runs both reset steps ahead of the wake-up, so AwakeFromLoad works on reset state.
 */
#include "Runtime/objects/gameobject/ResetAndAwakeComponent.h"

#include "Runtime/objects/gameobject/Component.h"

void ResetAndAwakeComponent(Component& component)
{
    component.Reset();
    component.ResetOnAdd();
    component.AwakeFromLoad(kAwakePlain);
}
