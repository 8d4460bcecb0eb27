#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// An entry of the category picker: its category 0 to 4, its key text, its description and the frame of its
// picture. A new entry has every field zero or none. Its operations come with the game flow.
struct CategoryEntry : ScriptingObject
{
    int32_t category;
    ScriptingString* name;
    ScriptingString* text;
    int32_t frame;

    void Construct() {}
};

void RegisterCategoryEntry(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
