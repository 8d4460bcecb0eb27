#pragma once
#include "Runtime/objects/classes/ClassIDs.h"

#include <cstdint>

// The classes a GUI style refers to, textures and fonts, are not built yet. A style's references name these
// stand-ins, which carry only the class's name and ID: the reference holds the instance ID and its stored
// type name is the class's ("PPtr<Texture2D>", "PPtr<Font>"). Nothing here dereferences them; the class
// replaces its stand-in when it lands.
struct GUITexture2DStandIn
{
    static constexpr const char* kClassName = "Texture2D";
    static constexpr int32_t kClassID = ClassID::Texture2D;
};

struct GUIFontStandIn
{
    static constexpr const char* kClassName = "Font";
    static constexpr int32_t kClassID = ClassID::Font;
};
