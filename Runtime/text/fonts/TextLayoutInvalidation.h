#pragma once

// Drops the text layouts made from glyph records, after a font's glyph texture was rebuilt or a font was
// loaded: the records they were laid out with are gone.
void InvalidateTextLayouts();
