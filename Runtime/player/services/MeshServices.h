#pragma once

// What the player asks of meshes and sprites, installed by that subsystem when it starts (ServiceSlot);
// while none is installed the player skips these steps.
class MeshServices
{
public:
    virtual void UpdateAllSkinnedMeshes() = 0;

protected:
    ~MeshServices() = default;
};
