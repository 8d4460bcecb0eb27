/*
 * Keeps one ordered table of start and stop pairs and runs it forwards to start the libraries and
 * backwards to stop them. The whole-list functions pass the full table to StartLibraryRows and
 * StopLibraryRows, while LibraryRowsOf picks out a part of it for the same two functions. The
 * order therefore lives in the table alone. No state records which rows have been started, so a
 * caller must stop the same rows that it started.
 */
#include "Player/registration/LibrariesAbovePlayer.h"

#include "Runtime/Audio/startup/AudioStartup.h"
#include "Runtime/animation/startup/AnimationStartup.h"
#include "Runtime/director/startup/DirectorStartup.h"
#include "Runtime/gfx_device/GraphicsDeviceSeams.h"
#include "Runtime/imgui/startup/IMGUIStartup.h"
#include "Runtime/lighting/startup/LightingStartup.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/networking/startup/NetworkingStartup.h"
#include "Runtime/physics/startup/PhysicsLibraryStartup.h"
#include "Runtime/physics2d/startup/Physics2DStartup.h"
#include "Runtime/rendering/startup/RenderingStartup.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/text/startup/TextStartup.h"
#include "Runtime/textures/startup/TexturesStartup.h"
#include "artifacts/generated/common/runtime/GameCenterCallbacks.h"
#include "game/startup/GameStartup.h"
#include "script_api/startup/ScriptApiStartup.h"

#include <algorithm>

namespace
{
// One row per library above the player, in the engine's order (kept one to a line): the start runs in this
// order, the stop in the reverse one.
// clang-format off
constexpr LibraryStartRow kLibrariesAbovePlayer[] = {
    {&StartGfxDevice, &StopGfxDevice},
    {&StartRendering, &StopRendering},
    {&StartMeshes, &StopMeshes},
    {&StartTextures, &StopTextures},
    {&StartShaders, &StopShaders},
    {&StartLighting, &StopLighting},
    {&StartAnimation, &StopAnimation},
    {&StartDirector, &StopDirector},
    {&StartAudio, &StopAudio},
    {&StartPhysics, &StopPhysics},
    {&StartPhysics2D, &StopPhysics2D},
    {&StartText, &StopText},
    {&StartIMGUI, &StopIMGUI},
    {&StartNetworking, &StopNetworking},
    {&StartScriptApi, &StopScriptApi},
    {&game_center::StartGameCenterCallbacks, &game_center::StopGameCenterCallbacks},
    {&Morrowcart::StartGame, &Morrowcart::StopGame},
};
// clang-format on
} // namespace

std::span<const LibraryStartRow> LibrariesAbovePlayer()
{
    // The span points into a constexpr array with static storage, so callers may keep it for the
    // life of the program.
    return kLibrariesAbovePlayer;
}

// Each row is matched by its start function, and the result is a copy that the caller owns. Keep
// that vector until the stop, since the spans passed to StartLibraryRows and StopLibraryRows do
// not own their rows.
std::vector<LibraryStartRow> LibraryRowsOf(std::initializer_list<LibraryStartFunction> starts)
{
    std::vector<LibraryStartRow> rows;
    // The outer loop walks the table and not the request, which is what keeps the table's order:
    // asking for {StartText, StartRendering} gives the rendering row first, then the text row. A
    // start named twice still gives one row, one that is not in the table is dropped silently, and
    // an empty request gives an empty vector.
    for (const LibraryStartRow& row : kLibrariesAbovePlayer)
        if (std::find(starts.begin(), starts.end(), row.start) != starts.end())
            rows.push_back(row);
    return rows;
}

void StartLibrariesAbovePlayer()
{
    StartLibraryRows(LibrariesAbovePlayer());
}

void StopLibrariesAbovePlayer()
{
    // Stops every row of the table, whether or not it was started, so it pairs with
    // StartLibrariesAbovePlayer and not with a start of selected rows.
    StopLibraryRows(LibrariesAbovePlayer());
}

// Calls each start once, with no check for a null pointer or for a row that is already running. An
// empty span does nothing.
void StartLibraryRows(std::span<const LibraryStartRow> rows)
{
    for (const LibraryStartRow& row : rows)
        row.start();
}

void StopLibraryRows(std::span<const LibraryStartRow> rows)
{
    // Walking backwards stops a library before the ones that were started ahead of it. For the
    // full table, Morrowcart::StopGame runs first and StopGfxDevice last, so the graphics device
    // is still up while the other rows stop.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        row->stop();
}
