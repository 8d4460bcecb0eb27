/*
 * Builds a dynamic font together with the texture and material it uses. The three are separate
 * objects; the font refers to the other two by instance ID, and the material is given the same
 * texture.
 */
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/textures/Texture2D.h"

#include <algorithm>
#include <initializer_list>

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
    auto* texture = static_cast<Texture*>(ProduceAwoken(ClassID::Texture2D));
    auto* material = static_cast<Material*>(ProduceAwoken(ClassID::Material));
    // Only a missing font ends the call; a missing texture or material is recorded as ID 0 and the
    // font is still returned.
    if (font == nullptr)
        return nullptr;
    if (!names.empty())
    {
        // All three take the first font name; with an empty list they are not named here.
        for (NamedObject* named : std::initializer_list<NamedObject*>{font, texture, material})
            if (named != nullptr)
                named->SetName(names.front().c_str());
    }
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontNames(names);
    font->SetTexture(texture != nullptr ? texture->GetInstanceID() : 0);
    font->SetDefaultMaterial(material != nullptr ? material->GetInstanceID() : 0);
    // Larger sizes are cut to the maximum, smaller ones pass unchanged.
    font->SetFontSize(std::min(size, Font::kMaxFontSize));
    // Follows the setters, so the setup runs with the names, size, texture and material already in
    // place.
    font->SetupDynamicFont();
    font->ResetCachedTexture();
    if (material != nullptr)
    {
        // Null while the built-in resources are not loaded: the material then keeps the error shader.
        material->SetShader(
            DynamicCast<Shader>(GetBuiltinResources().GetResource(ClassID::Shader, "Font.shader")));
        material->SaveTexture(GetFastPropertyID("_MainTex"), texture);
    }
    return font;
}
