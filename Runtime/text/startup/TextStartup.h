#pragma once

// The text library's part of the engine start: the text rendering module in the engine's module lists, which
// the object model's start creates and its stop destroys (FreeType itself starts and stops with the font
// class). The stop takes the module out of the lists.
void StartText();
void StopText();
