#pragma once
#include "Runtime/serialization/loading/IntegrationQueue.h"
#include "Runtime/serialization/loading/PreloadManagerOperation.h"

#include <cstdint>

class Object;

// The base of the load operations that integrate their loaded objects a little at a time: the preload thread
// fills the integration queue while it loads (textures and meshes as soon as each is read, the rest when a
// loading phase ends) and the main thread drains it frame by frame.
class LoadOperation : public PreloadManagerOperation
{
public:
    explicit LoadOperation(MemoryLabel label) : PreloadManagerOperation(label) {}

    // Drains the queue within the slice; true once it is empty and no procedural texture work is in flight.
    bool IntegrateSliced(int32_t timeSliceMs) override;
    // Uploads the textures read on the preload thread, then frees the queue's blocks.
    void FinishOnMainThread() override;

    IntegrationQueue& GetIntegrationQueue() { return m_Queue; }

private:
    IntegrationQueue m_Queue;
};

// A progress callback of the persistent manager's loads (the data is the integration queue): queues the
// object's instance ID when its class derives from Texture (27) or Mesh (43).
void QueueIfEarlyAsset(Object* object, void* queue);
// The classes whose objects of a scene go through the integration queue: those above and classes deriving
// from Material (21) or Sprite (213).
bool IsQueuedAssetClass(int32_t classID);
