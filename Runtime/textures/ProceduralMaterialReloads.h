#pragma once

// Procedural materials reload their textures after the textures were reloaded (a new master texture limit,
// a lost device context). The procedural materials install it (ServiceSlot<ProceduralMaterialReloads>);
// without it nothing more happens.
class ProceduralMaterialReloads
{
public:
    virtual void ReloadProceduralMaterialTextures() = 0;

protected:
    ~ProceduralMaterialReloads() = default;
};
