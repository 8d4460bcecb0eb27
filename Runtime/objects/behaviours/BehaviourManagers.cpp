/*
 * Owns the four update manager instances and binds each to the Behaviour method it calls. The
 * managers share the pass in CommonUpdate and differ in the callback they hand it. The getters
 * dereference the globals unchecked, so they may be called only between CreateBehaviourManagers
 * and DestroyBehaviourManagers.
 */
#include "Runtime/objects/behaviours/BehaviourManagers.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/behaviours/Behaviour.h"

namespace
{
BehaviourManager* g_BehaviourManager = nullptr;
FixedBehaviourManager* g_FixedBehaviourManager = nullptr;
LateBehaviourManager* g_LateBehaviourManager = nullptr;
UpdateManager* g_UpdateManager = nullptr;

template <typename Manager> void CreateManager(Manager*& manager)
{
    // An existing manager is kept, so a repeated create does not lose the behaviours registered
    // with it.
    if (manager == nullptr)
        manager = OXLEN_NEW(Manager, kMemManager);
}

template <typename Manager> void DestroyManager(Manager*& manager)
{
    OXLEN_DELETE(manager, kMemManager);
    // Reset to null so that a later CreateManager allocates again instead of keeping a dangling
    // pointer.
    manager = nullptr;
}
} // namespace

void BehaviourManager::Update()
{
    // The lambda captures nothing, which lets it convert to the plain function pointer
    // BehaviourCall.
    CommonUpdate([](UpdateListNode& node) { node.GetOwner()->Update(); });
}

void FixedBehaviourManager::Update()
{
    CommonUpdate([](UpdateListNode& node) { node.GetOwner()->FixedUpdate(); });
}

void LateBehaviourManager::Update()
{
    CommonUpdate([](UpdateListNode& node) { node.GetOwner()->LateUpdate(); });
}

void UpdateManager::Update()
{
    CommonUpdate([](UpdateListNode& node) { node.GetOwner()->Update(); });
}

BehaviourManager& GetBehaviourManager()
{
    return *g_BehaviourManager;
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    return *g_FixedBehaviourManager;
}

LateBehaviourManager& GetLateBehaviourManager()
{
    return *g_LateBehaviourManager;
}

UpdateManager& GetUpdateManager()
{
    return *g_UpdateManager;
}

void CreateBehaviourManagers()
{
    CreateManager(g_BehaviourManager);
    CreateManager(g_FixedBehaviourManager);
    CreateManager(g_LateBehaviourManager);
    CreateManager(g_UpdateManager);
}

void DestroyBehaviourManagers()
{
    DestroyManager(g_BehaviourManager);
    DestroyManager(g_FixedBehaviourManager);
    DestroyManager(g_LateBehaviourManager);
    DestroyManager(g_UpdateManager);
}
