#pragma once
#include "Runtime/objects/Object.h"

#include <cstdint>

// The base of the engine's settings and services. Every manager sits in a fixed slot of the managers
// table; destroying it empties every slot that holds it.
class GameManager : public Object
{
    OXLEN_ABSTRACT_CLASS(GameManager, Object)

public:
    GameManager(MemoryLabel label, ObjectCreationMode) : Object(label) {}

    // Managers that override this call it too.
    void CleanupBeforeDestroy() override;

    // Every manager answers true; the filter of CollectLevelManagerIDs asks it.
    virtual bool IsManagerKind() { return true; }
    // When the player quits (the managers of the two network slots).
    virtual void Shutdown() {}
    // Every frame (the managers of the two network slots).
    virtual void Update() {}
};

// A manager that exists once per process, stored in the main data file.
class GlobalGameManager : public GameManager
{
    OXLEN_ABSTRACT_CLASS(GlobalGameManager, GameManager)

public:
    using GameManager::GameManager;

    // The name of its class.
    const char* GetName() const override { return GetClassName(); }
};

// A manager stored in each scene file and replaced when a scene loads.
class LevelGameManager : public GameManager
{
    OXLEN_ABSTRACT_CLASS(LevelGameManager, GameManager)

public:
    using GameManager::GameManager;

    // The name of its class.
    const char* GetName() const override { return GetClassName(); }
};

void RegisterGameManagerClass();
void RegisterGlobalGameManagerClass();
void RegisterLevelGameManagerClass();
