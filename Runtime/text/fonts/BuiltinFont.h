#pragma once

class Font;

// The built-in font, the built-in resource "Arial.ttf" of the font class: looked up when first needed and
// kept by instance ID once found; null while it cannot be found.
Font* GetBuiltinFont();
