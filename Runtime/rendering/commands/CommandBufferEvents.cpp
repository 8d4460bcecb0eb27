/*
 * Hands a camera event on to that camera's own command buffer lists.
 */
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/camera/Camera.h"

void ExecuteCameraCommandBuffers(Camera* camera, CameraCommandEvent event)
{
    if (camera != nullptr)
        camera->GetCommandBufferLists().Execute(event);
}
