/*
 * Runs a fixed sequence of steps, fetching each subsystem only when its turn comes. The service
 * slots and the physics manager may be empty and are tested; the delayed-call manager and the
 * quality settings are used without a test, so they must exist before this is called.
 */
#include "Runtime/player/loading/AfterSceneLoadSteps.h"

#include "Platform/script_runtime/Heap.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/delayedcalls/DelayedCallModes.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/services/GraphicsDeviceServices.h"
#include "Runtime/player/services/RenderingServices.h"
#include "Runtime/player/services/TextureServices.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"

void RunAfterSceneLoadSteps()
{
    GetGlobalCallbacks().Run(kAfterSceneLoadCallbacks);

    if (TextureServices* textures = ServiceSlot<TextureServices>::Get())
        textures->ReleaseTemporaryRenderTextures(0);

    if (GraphicsDeviceServices* device = ServiceSlot<GraphicsDeviceServices>::Get())
        device->InvalidateState();
    ClearLogMessagesOnce();

    if (IsPlayerScriptRuntimeRunning())
    {
        // Collection goes first, so that finalizers of objects it finds unreachable can be pending
        // by the time the next call runs them.
        script_runtime::CollectGarbage();
        script_runtime::RunPendingFinalizers();
    }

    if (RenderingServices* rendering = ServiceSlot<RenderingServices>::Get())
        rendering->UpdateAllRenderers();

    if (Object* physics = FindManagerInTable(kPhysicsManagerSlot))
        physics->AwakeFromLoad(kAwakePlain);

    GetDelayedCallManager().Update(kDelayedCallAfterLevelLoad);

    GetQualitySettings().ApplySettings(-1, false);
}
