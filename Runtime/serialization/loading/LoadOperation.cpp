/*
 * Integrates loaded objects in time slices and decides by class which ones are queued for it: the
 * preload thread pushes IDs through the progress callback, the main thread drains them, and the
 * finish frees the queue.
 */
#include "Runtime/serialization/loading/LoadOperation.h"

#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/serialization/loading/PreloadServices.h"
#include "Runtime/serialization/loading/ProceduralTextureWork.h"

namespace
{
// A class without a registered record counts as deriving from its own ID, as in the post-load queue.
bool ClassDerivesFrom(int32_t classID, int32_t baseClassID)
{
    return classID == baseClassID || IsDerivedFrom(classID, baseClassID);
}

bool IsEarlyAssetClass(int32_t classID)
{
    return ClassDerivesFrom(classID, ClassID::Texture) || ClassDerivesFrom(classID, ClassID::Mesh);
}
} // namespace

bool LoadOperation::IntegrateSliced(int32_t timeSliceMs)
{
    // Procedural work is looked at only once the queue is empty, since objects still to be
    // integrated may add to it. Without that service an empty queue is enough.
    if (!m_Queue.DrainFor(timeSliceMs))
        return false;
    ProceduralTextureWork* procedural = ServiceSlot<ProceduralTextureWork>::Get();
    return procedural == nullptr || !procedural->IsProceduralWorkPending();
}

void LoadOperation::FinishOnMainThread()
{
    if (PreloadTextureServices* textures = ServiceSlot<PreloadTextureServices>::Get())
        textures->ProcessPendingTextureUploads();
    m_Queue.FreeBlocks();
}

void QueueIfEarlyAsset(Object* object, void* queue)
{
    // The pointer must be an IntegrationQueue, as the cast is unchecked. Null objects and other
    // classes are passed over without an error.
    if (object != nullptr && IsEarlyAssetClass(object->GetClassID()))
        static_cast<IntegrationQueue*>(queue)->Push(object->GetInstanceID());
}

bool IsQueuedAssetClass(int32_t classID)
{
    // Covers everything QueueIfEarlyAsset accepts, so a caller using both has to expect textures
    // and meshes that were queued already.
    return IsEarlyAssetClass(classID) || ClassDerivesFrom(classID, ClassID::Material) ||
           ClassDerivesFrom(classID, ClassID::Sprite);
}
