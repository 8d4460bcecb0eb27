#pragma once

// The rendering pipeline's services to the libraries below it: the player's RenderingServices, the
// platform's CameraService and the script behaviours' RenderObjectBehaviourList. Installed by StartRendering
// and removed by StopRendering.
void InstallRenderingSeams();
void RemoveRenderingSeams();
