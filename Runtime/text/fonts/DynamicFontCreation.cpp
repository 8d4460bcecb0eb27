#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/textures/Texture2D.h"

#include <algorithm>

namespace
{
// A new object of the class under the base object label, reset, reset on add and awoken as a plain load.
Object* ProduceAwoken(int32_t classID)
{
    Object* object = ProduceObject(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    object->Reset();
    object->ResetOnAdd();
    object->AwakeFromLoad(kAwakePlain);
    return object;
}
} // namespace

Font* CreateDynamicFont(const FontNames& names, int32_t size)
{
    Font* font = static_cast<Font*>(ProduceAwoken(ClassID::Font));
    Object* texture = ProduceAwoken(ClassID::Texture2D);
    if (font == nullptr)
        return nullptr;
    if (!names.empty())
    {
        font->SetName(names.front().c_str());
        if (texture != nullptr)
            texture->SetName(names.front().c_str());
    }
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontNames(names);
    font->SetTexture(texture != nullptr ? texture->GetInstanceID() : 0);
    font->SetFontSize(std::min(size, Font::kMaxFontSize));
    font->SetupDynamicFont();
    font->ResetCachedTexture();
    return font;
}
