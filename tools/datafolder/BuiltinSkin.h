#pragma once
#include "tools/datafolder/FileObjects.h"

// The built-in skin of the built-in resource file: its placeholder textures under the path IDs 11001 to 11026
// of the engine's built-in table, each named after its file without folder and extension (16 x 16 RGBA, a
// flat colour inside a one-pixel darker border, so that a border of 2 on every side nine-slices it), the
// script asset "GUISkin" of the engine's image (12001) and the skin "GameSkin" (11000), a script behaviour of
// that script, its fields set: the built-in font, and the box, button, toggle, label, text field, text area,
// window, slider, slider thumb and scroll bar styles with those textures as their states' backgrounds (the
// other slots default styles). The script and the skin only with the script runtime running, whose engine
// image holds the script's class.
// Needs the built-in font (path ID 10102) among the objects.
void AddBuiltinSkin(FileObjects& builtinResources);

// The GUI's value types (GUIStyle, RectOffset) are transferred as script fields for the life of the scope:
// the skin's styles are made and written before the engine's GUI module installs them. Installed only when
// none are.
class GUIValueTypesWriteScope
{
public:
    GUIValueTypesWriteScope();
    ~GUIValueTypesWriteScope();
    GUIValueTypesWriteScope(const GUIValueTypesWriteScope&) = delete;
    GUIValueTypesWriteScope& operator=(const GUIValueTypesWriteScope&) = delete;

private:
    bool m_Installed = false;
};
