#pragma once
#include <vector>

class Renderer;

// The kit sheet's sprites shown by their cells: each state sprite drawn by one of the renderers whose still
// frame is none or the kit's default (the whole sheet) rests on the first frame of its first look, so that it
// never shows the whole sheet before or between its looks. False, with a report naming the sprite and the
// look, when a sprite has a look without frames or no look and no still frame: it would draw the whole sheet.
bool SettleSheetSpriteCells(const std::vector<Renderer*>& sheetRenderers);
