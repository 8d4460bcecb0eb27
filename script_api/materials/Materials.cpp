/*
 * Carries script calls on shaders and materials over to engine functions held in a table of
 * binding slots. A call by property name turns the name into an id through Shader::PropertyToID,
 * then takes the same route as the call by id, which fetches a typed function pointer from its
 * slot and calls it with the handle first. Texture offsets are the exception and pass the name
 * through. The slots start empty and are reached from outside through MaterialBindingSlots; a slot
 * has to hold its function before the member that uses it is called.
 */
#include "script_api/materials/Materials.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/ValueRules.h"
#include "script_api/textures/Textures.h"

namespace OxlenEngine
{
namespace
{
// Each value is the position of its binding in g_MaterialBindings, so the two lists must keep the
// same order: kPropertyToID is 11 and selects the twelfth entry. The compiler does not notice a
// mismatch, and the call would then go through another function's pointer with the wrong
// signature.
enum MaterialBinding
{
    kMaterialSetColor,
    kMaterialGetColor,
    kSetTexture,
    kMaterialGetTexture,
    kSetTextureOffset,
    kSetFloat,
    kHasProperty,
    kSetPass,
    kCreateWithShader,
    kCreateWithMaterial,
    kMaterialFind,
    kPropertyToID,
};

// The names spell out type, method and parameter types, which tells overloads apart: the GetColor
// entry is the one taking an id. An ampersand marks an argument passed by reference, and the
// matching call below passes a pointer there.
NamedBindingSlot g_MaterialBindings[] = {
    {"OxlenEngine.Material::INTERNAL_CALL_SetColor(OxlenEngine.Material,System.Int32,OxlenEngine.Color&)",
     {}},
    {"OxlenEngine.Material::GetColor(System.Int32)", {}},
    {"OxlenEngine.Material::SetTexture(System.Int32,OxlenEngine.Texture)", {}},
    {"OxlenEngine.Material::GetTexture(System.Int32)", {}},
    {"OxlenEngine.Material::INTERNAL_CALL_SetTextureOffset(OxlenEngine.Material,System.String,OxlenEngine."
     "Vector2&)",
     {}},
    {"OxlenEngine.Material::SetFloat(System.Int32,System.Single)", {}},
    {"OxlenEngine.Material::HasProperty(System.Int32)", {}},
    {"OxlenEngine.Material::SetPass(System.Int32)", {}},
    {"OxlenEngine.Material::Internal_CreateWithShader(OxlenEngine.Material,OxlenEngine.Shader)", {}},
    {"OxlenEngine.Material::Internal_CreateWithMaterial(OxlenEngine.Material,OxlenEngine.Material)", {}},
    {"OxlenEngine.Shader::Find(System.String)", {}},
    {"OxlenEngine.Shader::PropertyToID(System.String)", {}},
};

// Makes a new script string and looks it up on each call. Code that sets the colour often can hold
// the id and call SetColor directly.
int32_t MainColorID()
{
    return Shader::PropertyToID(script_runtime::NewStringFromUtf8(Material::kMainColor));
}

int32_t MainTextureID()
{
    return Shader::PropertyToID(script_runtime::NewStringFromUtf8(Material::kMainTexture));
}
} // namespace

std::span<NamedBindingSlot> MaterialBindingSlots()
{
    return g_MaterialBindings;
}

Shader* Shader::Find(ScriptingString* name)
{
    return static_cast<Shader*>(
        g_MaterialBindings[kMaterialFind].Get<ScriptingObject* (*)(BindingString)>()(BindingString{name}));
}

int32_t Shader::PropertyToID(ScriptingString* name)
{
    return g_MaterialBindings[kPropertyToID].Get<int32_t (*)(BindingString)>()(BindingString{name});
}

// The base part is constructed first, so the engine binds its new material to a handle that is
// already set up. The shader is passed on without a null check.
void Material::ConstructWithShader(Shader* shader)
{
    Object::Construct();
    Internal_CreateWithShader(this, shader);
}

void Material::ConstructWithMaterial(Material* source)
{
    Object::Construct();
    Internal_CreateWithMaterial(this, source);
}

Color Material::get_color()
{
    return GetColor(MainColorID());
}

void Material::set_color(Color value)
{
    SetColor(MainColorID(), value);
}

Texture* Material::get_mainTexture()
{
    return GetTexture(MainTextureID());
}

void Material::set_mainTexture(Texture* value)
{
    SetTexture(MainTextureID(), value);
}

void Material::set_mainTextureOffset(Vector2 value)
{
    // Passes the name, not an id, because the offset binding takes a string; MainTextureID would
    // not fit here.
    SetTextureOffset(script_runtime::NewStringFromUtf8(kMainTexture), value);
}

// A null name becomes id -1 and is still passed on to the member by id; there is no check here.
// The other by-name members that go through PropertyToID do the same.
void Material::SetColorByName(ScriptingString* propertyName, Color color)
{
    SetColor(Shader::PropertyToID(propertyName), color);
}

void Material::SetColor(int32_t nameID, Color color)
{
    INTERNAL_CALL_SetColor(this, nameID, color);
}

Color Material::GetColorByName(ScriptingString* propertyName)
{
    return GetColor(Shader::PropertyToID(propertyName));
}

void Material::SetTextureByName(ScriptingString* propertyName, Texture* texture)
{
    SetTexture(Shader::PropertyToID(propertyName), texture);
}

Texture* Material::GetTextureByName(ScriptingString* propertyName)
{
    return GetTexture(Shader::PropertyToID(propertyName));
}

void Material::SetTextureOffset(ScriptingString* propertyName, Vector2 offset)
{
    INTERNAL_CALL_SetTextureOffset(this, propertyName, offset);
}

void Material::SetFloatByName(ScriptingString* propertyName, float value)
{
    SetFloat(Shader::PropertyToID(propertyName), value);
}

void Material::SetInt(ScriptingString* propertyName, int32_t value)
{
    // A float holds whole numbers exactly up to 16777216 in magnitude; 16777217 is stored as
    // 16777216.
    SetFloatByName(propertyName, static_cast<float>(value));
}

bool Material::HasPropertyByName(ScriptingString* propertyName)
{
    return HasProperty(Shader::PropertyToID(propertyName));
}

void Material::INTERNAL_CALL_SetColor(Material* self, int32_t nameID, Color& color)
{
    // The engine reads its own colour type through a pointer, so the channels are copied into a
    // local first. The pointer is valid just for the duration of the call.
    const ColorRGBA engineColor = CopyAs<ColorRGBA>(color);
    g_MaterialBindings[kMaterialSetColor].Get<void (*)(ScriptingObject*, int32_t, const ColorRGBA*)>()(
        self, nameID, &engineColor);
}

Color Material::GetColor(int32_t nameID)
{
    return CopyAs<Color>(
        g_MaterialBindings[kMaterialGetColor].Get<ColorRGBA (*)(ScriptingObject*, int32_t)>()(this, nameID));
}

void Material::SetTexture(int32_t nameID, Texture* texture)
{
    g_MaterialBindings[kSetTexture].Get<void (*)(ScriptingObject*, int32_t, ScriptingObject*)>()(this, nameID,
                                                                                                 texture);
}

Texture* Material::GetTexture(int32_t nameID)
{
    // The cast is unchecked and relies on the binding returning a Texture handle or null; null
    // stays null. It needs the full Texture type from Textures.h, since Materials.h just declares
    // it.
    return static_cast<Texture*>(
        g_MaterialBindings[kMaterialGetTexture].Get<ScriptingObject* (*)(ScriptingObject*, int32_t)>()(
            this, nameID));
}

void Material::INTERNAL_CALL_SetTextureOffset(Material* self, ScriptingString* propertyName, Vector2& offset)
{
    const Vector2f engineOffset = CopyAs<Vector2f>(offset);
    g_MaterialBindings[kSetTextureOffset].Get<void (*)(ScriptingObject*, BindingString, const Vector2f*)>()(
        self, BindingString{propertyName}, &engineOffset);
}

void Material::SetFloat(int32_t nameID, float value)
{
    g_MaterialBindings[kSetFloat].Get<void (*)(ScriptingObject*, int32_t, float)>()(this, nameID, value);
}

bool Material::HasProperty(int32_t nameID)
{
    return g_MaterialBindings[kHasProperty].Get<bool (*)(ScriptingObject*, int32_t)>()(this, nameID);
}

bool Material::SetPass(int32_t pass)
{
    return g_MaterialBindings[kSetPass].Get<bool (*)(ScriptingObject*, int32_t)>()(this, pass);
}

void Material::Internal_CreateWithShader(Material* mono, Shader* shader)
{
    g_MaterialBindings[kCreateWithShader].Get<void (*)(ScriptingObject*, ScriptingObject*)>()(mono, shader);
}

void Material::Internal_CreateWithMaterial(Material* mono, Material* source)
{
    g_MaterialBindings[kCreateWithMaterial].Get<void (*)(ScriptingObject*, ScriptingObject*)>()(mono, source);
}

// Members by name and by id are registered under one script name, so scripts see them as overloads
// told apart by a String or Int32 first parameter. The four binding entry points that take their
// handle explicitly are private to the class.
void RegisterMaterials(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    image.Class<Shader, Object>("OxlenEngine", "Shader", kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&Shader::Find>("Find")
        .Method<&Shader::PropertyToID>("PropertyToID");
    image.Class<Material, Object>("OxlenEngine", "Material")
        .Constructor<&Material::ConstructWithShader>()
        .Constructor<&Material::ConstructWithMaterial>()
        .Method<&Material::get_color>("get_color")
        .Method<&Material::set_color>("set_color")
        .Method<&Material::get_mainTexture>("get_mainTexture")
        .Method<&Material::set_mainTexture>("set_mainTexture")
        .Method<&Material::set_mainTextureOffset>("set_mainTextureOffset")
        .Method<&Material::SetColorByName>("SetColor")
        .Method<&Material::SetColor>("SetColor")
        .Method<&Material::GetColorByName>("GetColor")
        .Method<&Material::GetColor>("GetColor")
        .Method<&Material::SetTextureByName>("SetTexture")
        .Method<&Material::SetTexture>("SetTexture")
        .Method<&Material::GetTextureByName>("GetTexture")
        .Method<&Material::GetTexture>("GetTexture")
        .Method<&Material::SetTextureOffset>("SetTextureOffset")
        .Method<&Material::SetFloatByName>("SetFloat")
        .Method<&Material::SetFloat>("SetFloat")
        .Method<&Material::SetInt>("SetInt")
        .Method<&Material::HasPropertyByName>("HasProperty")
        .Method<&Material::HasProperty>("HasProperty")
        .Method<&Material::SetPass>("SetPass")
        .Method<&Material::INTERNAL_CALL_SetColor>("INTERNAL_CALL_SetColor", kPrivate)
        .Method<&Material::INTERNAL_CALL_SetTextureOffset>("INTERNAL_CALL_SetTextureOffset", kPrivate)
        .Method<&Material::Internal_CreateWithShader>("Internal_CreateWithShader", kPrivate)
        .Method<&Material::Internal_CreateWithMaterial>("Internal_CreateWithMaterial", kPrivate);
}
} // namespace OxlenEngine
