#pragma once
#include "Runtime/objects/Object.h"

#include <cstdint>

// The base of the engine's settings and services. Every manager sits in a fixed slot of the managers
// table; destroying it empties every slot that holds it.
class GameManager : public Object
{
public:
    using Super = Object;
    static constexpr int32_t kClassID = 9;
    static constexpr const char* kClassName = "GameManager";
    static constexpr bool kIsAbstract = true;
    static constexpr uint8_t kExtraClassFlag = 0;

    GameManager(MemoryLabel label, ObjectCreationMode) : Object(label) {}

    // Managers that override this call it too.
    void CleanupBeforeDestroy() override;
    int32_t GetClassIdVirtual() const override { return kClassID; }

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
public:
    using Super = GameManager;
    static constexpr int32_t kClassID = 6;
    static constexpr const char* kClassName = "GlobalGameManager";
    static constexpr bool kIsAbstract = true;
    static constexpr uint8_t kExtraClassFlag = 0;

    using GameManager::GameManager;

    // The name of its class.
    const char* GetName() const override { return GetClassName(); }
    int32_t GetClassIdVirtual() const override { return kClassID; }
};

// A manager stored in each scene file and replaced when a scene loads.
class LevelGameManager : public GameManager
{
public:
    using Super = GameManager;
    static constexpr int32_t kClassID = 3;
    static constexpr const char* kClassName = "LevelGameManager";
    static constexpr bool kIsAbstract = true;
    static constexpr uint8_t kExtraClassFlag = 0;

    using GameManager::GameManager;

    // The name of its class.
    const char* GetName() const override { return GetClassName(); }
    int32_t GetClassIdVirtual() const override { return kClassID; }
};

void RegisterGameManagerClass();
void RegisterGlobalGameManagerClass();
void RegisterLevelGameManagerClass();
