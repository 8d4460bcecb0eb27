#include "Player/registration/LibrariesAbovePlayer.h"

#include "Runtime/animation/startup/AnimationStartup.h"
#include "Runtime/gfx_device/GraphicsDeviceSeams.h"
#include "Runtime/lighting/startup/LightingStartup.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/networking/startup/NetworkingStartup.h"
#include "Runtime/rendering/startup/RenderingStartup.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/textures/startup/TexturesStartup.h"
#include "artifacts/generated/common/runtime/GameCenterCallbacks.h"
#include "game/startup/GameStartup.h"
#include "script_api/startup/ScriptApiStartup.h"

void StartLibrariesAbovePlayer()
{
    StartGfxDevice();
    StartRendering();
    StartMeshes();
    StartTextures();
    StartShaders();
    StartLighting();
    StartAnimation();
    StartNetworking();
    StartScriptApi();
    game_center::StartGameCenterCallbacks();
    Morrowcart::StartGame();
}

void StopLibrariesAbovePlayer()
{
    Morrowcart::StopGame();
    game_center::StopGameCenterCallbacks();
    StopScriptApi();
    StopNetworking();
    StopAnimation();
    StopLighting();
    StopShaders();
    StopTextures();
    StopMeshes();
    StopRendering();
    StopGfxDevice();
}
