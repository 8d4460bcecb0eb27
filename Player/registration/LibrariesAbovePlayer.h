#pragma once
#include "Runtime/player/PlayerStartup.h"

#include <initializer_list>
#include <span>
#include <vector>

// A library above the player: its start (its module, its loop hooks, its slots and callbacks) and its stop,
// which undoes every one of them in the reverse order (docs/decisions.md, "Start and stop").
struct LibraryStartRow
{
    LibraryStartFunction start;
    LibraryStartFunction stop;
};

// The libraries above the player, one row each, in the engine's order: the graphics device, the rendering
// pipeline, the meshes, the textures, the shaders, the lighting, animation, the Director, audio, physics, 2D
// physics, text, the immediate-mode GUI, networking, the script API, the Game Center callbacks and the game.
// The module libraries' starts register their modules in that order, before the object model's start
// creates them.
std::span<const LibraryStartRow> LibrariesAbovePlayer();

// Every row's start in order, and every row's stop in the reverse order. The tables hand them to the player,
// whose runtime stage runs the start before the player's own start and the stop after the player's stop.
void StartLibrariesAbovePlayer();
void StopLibrariesAbovePlayer();

// The rows whose start is one of the starts, in the list's order: the libraries a tool or a test fixture
// starts when it needs only some of them.
std::vector<LibraryStartRow> LibraryRowsOf(std::initializer_list<LibraryStartFunction> starts);

// The starts of a run of rows in their order, and their stops in the reverse order: what a tool or a test
// fixture that needs only some of the libraries runs, on rows of the list.
void StartLibraryRows(std::span<const LibraryStartRow> rows);
void StopLibraryRows(std::span<const LibraryStartRow> rows);
