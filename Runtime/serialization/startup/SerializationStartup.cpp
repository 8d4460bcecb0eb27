/*
 * Brings serialization up and down as two mirrored sequences. Starting fills the renaming table
 * and transfer records, then the service slots, and makes the two managers last; stopping destroys
 * the managers first, while the services are still installed.
 */
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include "Runtime/objects/classes/ClassTransferFunctions.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/serialization/bundles/AssetBundleManager.h"
#include "Runtime/serialization/cloning/StreamObjectDataCopier.h"
#include "Runtime/serialization/collection/UnusedAssetReferenceScanner.h"
#include "Runtime/serialization/loading/ClassOrderPostLoadQueue.h"
#include "Runtime/serialization/renaming/FieldRenameTable.h"
#include "Runtime/serialization/scenes/SceneManager.h"
#include "Runtime/serialization/startup/ObjectModelTransferRegistration.h"
#include "Runtime/serialization/web/WebRequestCreation.h"
#include "Runtime/serialization/webstream/WebStreamDecoder.h"

namespace
{
// These live at file level because the slots are given their addresses, which must stay valid
// until StopSerialization empties the slots.
StreamObjectDataCopier g_StreamObjectDataCopier;
ClassOrderPostLoadQueueFactory g_PostLoadQueueFactory;
UnusedAssetReferenceScanner g_UnusedAssetReferenceScanner;
} // namespace

void StartSerialization()
{
    // The renaming table exists and receives the classes' declarations before any class initialises.
    FieldRenameTable::Create();
    // Needs the table created just above, since declarations can arrive as soon as this function
    // is installed.
    ServiceSlot<FieldRenamingFunction>::Install(&RegisterFieldRenaming);
    RegisterObjectModelTransfers();
    ServiceSlot<ObjectDataCopier>::Install(&g_StreamObjectDataCopier);
    ServiceSlot<PostLoadQueueFactory>::Install(&g_PostLoadQueueFactory);
    ServiceSlot<ObjectReferenceScanner>::Install(&g_UnusedAssetReferenceScanner);
    InstallWebRequestFactory();
    CreateAssetBundleManager(nullptr);
    CreateSceneManager(nullptr);
}

void StopSerialization()
{
    // The scene manager goes first because resolving a scene asks the bundle manager for paths.
    DestroySceneManager(nullptr);
    DestroyAssetBundleManager(nullptr);
    UninstallWebRequestFactory();
    ShutdownWebStreamDecoders();
    ServiceSlot<ObjectReferenceScanner>::Install(nullptr);
    ServiceSlot<PostLoadQueueFactory>::Install(nullptr);
    ServiceSlot<ObjectDataCopier>::Install(nullptr);
    ClearClassTransferFunctions();
    // The function is removed before its table, so no declaration can reach a destroyed table.
    ServiceSlot<FieldRenamingFunction>::Install(nullptr);
    FieldRenameTable::Destroy();
}
