#pragma once
#include "Runtime/player/loop/TextRenderingInterface.h"

#include <cstdint>

class Font;

// How many characters of the text, at the size and style, fit one after another into the width (a
// character whose advance reaches exactly the width still fits); -1 when one has no glyph record at that
// size and style. The text is requested from the font at its own size and normal style first.
int32_t CountCharactersWithinWidth(Font& font, const char16_t* text, int32_t length, int32_t size,
                                   int32_t style, float width);

// The module's registration in the engine's module lists: its creation, its destruction, and no work
// before the modules are created.
void RegisterTextRenderingModule();
// The reverse: the module's functions leave the lists.
void UnregisterTextRenderingModule();
// Publishes the module (SetTextRenderingModule), purges unused text meshes once per frame (hook
// kHookTextGeneratorCleanup) and clears them after each scene load.
void CreateTextRenderingModule();
// Frees and unpublishes the module, removes the scene-load clear and clears the text meshes.
void DestroyTextRenderingModule();
