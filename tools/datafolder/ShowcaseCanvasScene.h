#pragma once
#include "tools/datafolder/FileObjects.h"

// The demonstration scene's overlay canvas (game/screens/ShowcaseCanvas.h): the canvas "Showcase Canvas"
// with the behaviour that gives its two canvas renderers, "Coloured Quad" and "Textured Quad", their meshes,
// and the picture it shows, appended to the scene and the shared assets. Without the game's script image
// nothing is added; false when the behaviour or the picture cannot be made.
bool AddShowcaseCanvas(FileObjects& scene, FileObjects& sharedAssets);
