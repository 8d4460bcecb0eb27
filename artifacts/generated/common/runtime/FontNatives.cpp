/*
 * Connects script font objects to native fonts, converting names, glyph records and strings
 * between script and native forms on the way. Two functions create a font and bind it to the
 * script handle they are given. The others that take a handle unwrap it first, so a bad handle
 * raises before any argument is converted or anything in the font changes. Glyph records travel
 * both ways, but not every field survives the trip: the ascent is only reported, and the last used
 * frame is reset on the way in.
 */
#include "artifacts/generated/common/runtime/FontNatives.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/fonts/OSFontRegistry.h"
#include "Runtime/text/richtext/RichTextTags.h"

namespace font_natives
{
namespace
{
Font* Unwrap(ScriptingObject* self)
{
    return ScriptingObjectToObject<Font>(self);
}

// An empty list still yields an array, of length zero, so scripts can loop over the result without
// a null test. Names pass as C strings, so each ends at its first zero byte.
ScriptingArray* NewStringArray(const FontNames& names)
{
    ScriptingArray* array = ScriptingArrayNew(script_runtime::ClassOf<ScriptingString>(),
                                              sizeof(ScriptingString*), static_cast<uint32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        ScriptingArraySetObject(array, static_cast<int32_t>(i), ScriptingStringNew(names[i].c_str()));
    return array;
}

// Null elements give empty names.
FontNames NamesOf(ScriptingArray* array)
{
    FontNames names;
    // A null array counts as an empty one, so callers may pass script arrays through unchecked.
    const uint32_t count = array != nullptr ? ScriptingArrayLength(array) : 0;
    for (uint32_t i = 0; i < count; ++i)
        names.push_back(BindingString::ToUtf8(BindingString{
            static_cast<ScriptingString*>(ScriptingArrayGetObject(array, static_cast<int32_t>(i)))}));
    return names;
}
} // namespace

ScriptingArray* GetOSInstalledFontNames()
{
    return NewStringArray(OSFontRegistry::GetInstalledFontNames());
}

// When no object can be produced the handle stays unbound, and later calls through it raise as for
// a null font.
void CreateFont(ScriptingObject* self, BindingString name)
{
    auto* font = static_cast<Font*>(ProduceObject(ClassID::Font, 0, kMemBaseObject, kCreateObjectDefault));
    if (font == nullptr)
        return;
    // The order matters: the fields get their defaults first, then the font is woken on them, and
    // only then named, so the reset cannot wipe the name.
    font->Reset();
    font->ResetOnAdd();
    font->AwakeFromLoad(static_cast<AwakeFromLoadMode>(0));
    font->SetName(BindingString::ToUtf8(name).c_str());
    // Binding comes last, so the script handle only ever reaches a font that is reset, woken and
    // named.
    BindScriptingWrapper(self, font);
}

void CreateDynamicFont(ScriptingObject* self, ScriptingArray* names, int32_t size)
{
    // The leading :: picks the text library's factory over this function of the same name. A null
    // result leaves the handle unbound.
    if (Font* font = ::CreateDynamicFont(NamesOf(names), size))
        BindScriptingWrapper(self, font);
}

ScriptingObject* GetMaterial(ScriptingObject* self)
{
    // The font refers to its material through a persistent pointer, which has to be resolved to an
    // object before a wrapper can be found or made for it.
    return GetOrCreateScriptingWrapper(DereferencePPtr(Unwrap(self)->GetDefaultMaterial()));
}

void SetMaterial(ScriptingObject* self, ScriptingObject* material)
{
    Font* font = Unwrap(self);
    const Object* object = ScriptingObjectGetCachedPtr(material);
    // The font stores the instance ID, not the pointer. ID 0 means no material, which is what a
    // handle without a native object sets.
    font->SetDefaultMaterial(object != nullptr ? object->GetInstanceID() : 0);
}

bool HasCharacter(ScriptingObject* self, char16_t code)
{
    return Unwrap(self)->HasCharacter(code);
}

ScriptingArray* GetFontNames(ScriptingObject* self)
{
    return NewStringArray(Unwrap(self)->GetFontNames());
}

void SetFontNames(ScriptingObject* self, ScriptingArray* names)
{
    Font* font = Unwrap(self);
    // Replaces the font's list with the converted one; a null array therefore sets an empty list,
    // not an error.
    font->SetFontNames(NamesOf(names));
}

ScriptingArray* GetCharacterInfos(ScriptingObject* self)
{
    Font* font = Unwrap(self);
    const dynamic_array<CharacterInfo>& records = font->GetCharacterInfos();
    ScriptingArray* array =
        ScriptingArrayNew(script_runtime::ClassOf<OxlenEngine::CharacterInfo>(),
                          sizeof(OxlenEngine::CharacterInfo), static_cast<uint32_t>(records.size()));
    // Read once, because the ascent belongs to the font and not to a glyph: all elements carry the
    // same number. The cast drops the fraction, so 12.9 is reported as 12.
    const auto ascent = static_cast<int32_t>(font->GetAscent());
    for (size_t i = 0; i < records.size(); ++i)
    {
        const CharacterInfo& record = records[i];
        // The element is a value stored inside the array, so it is written in place through its
        // address. The size passed must match the one the array was created with, or the addresses
        // would be wrong.
        auto* element = static_cast<OxlenEngine::CharacterInfo*>(
            ScriptingArrayElementAddress(array, static_cast<int32_t>(i), sizeof(OxlenEngine::CharacterInfo)));
        *element =
            OxlenEngine::CharacterInfo{static_cast<int32_t>(record.index),
                                       {record.uv.x, record.uv.y, record.uv.width, record.uv.height},
                                       {record.vert.x, record.vert.y, record.vert.width, record.vert.height},
                                       record.width,
                                       record.size,
                                       record.style,
                                       record.flipped,
                                       ascent};
    }
    return array;
}

// Builds the whole native list before handing it over, so the font gets the new records in one
// call. A null array gives an empty list.
void SetCharacterInfos(ScriptingObject* self, ScriptingArray* infos)
{
    Font* font = Unwrap(self);
    dynamic_array<CharacterInfo> records(kMemFont);
    const uint32_t count = infos != nullptr ? ScriptingArrayLength(infos) : 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const auto* element = static_cast<const OxlenEngine::CharacterInfo*>(
            ScriptingArrayElementAddress(infos, static_cast<int32_t>(i), sizeof(OxlenEngine::CharacterInfo)));
        CharacterInfo record;
        // The signed index is reinterpreted as unsigned, the reverse of the cast in
        // GetCharacterInfos: -1 becomes 4294967295 here and reads back as -1.
        record.index = static_cast<uint32_t>(element->index);
        record.uv = Rectf(element->uv.x, element->uv.y, element->uv.width, element->uv.height);
        record.vert = Rectf(element->vert.x, element->vert.y, element->vert.width, element->vert.height);
        record.width = element->width;
        record.size = element->size;
        record.style = element->style;
        record.flipped = element->flipped;
        // Script records have no such field, so it is set explicitly. The element's ascent is not
        // read at all; changing it in a script has no effect.
        record.lastUsedFrame = 0;
        records.push_back(record);
    }
    font->SetCharacterInfos(records);
}

void RequestCharactersInTexture(ScriptingObject* self, BindingString characters, int32_t size, int32_t style)
{
    Font* font = Unwrap(self);
    // Kept in a local so that the characters passed by pointer below stay valid for the whole
    // request.
    const UTF16String text = UTF16StringFromScriptingString(characters.text);
    font->RequestCharactersInTexture(text.GetCharacters(), text.GetLength(), size, style,
                                     RichTextTags(kMemFont));
}

bool GetCharacterInfo(ScriptingObject* self, char16_t code, OxlenEngine::CharacterInfo* info, int32_t size,
                      int32_t style)
{
    Font* font = Unwrap(self);
    // This test guards the reads below, which then describe a glyph known to be in the texture.
    // Asking does not add the character; RequestCharactersInTexture does that.
    if (!font->HasCharacterInTexture(code, size, style))
        return false;
    Rectf vert;
    Rectf uv;
    bool flipped = false;
    font->GetCharacterRects(code, size, style, vert, uv, flipped);
    // The record is put together from separate queries, not copied from the font's list. Index,
    // size and style echo the request, so they may differ from what GetCharacterInfos lists for
    // the same glyph.
    info->index = code;
    info->uv = {uv.x, uv.y, uv.width, uv.height};
    info->vert = {vert.x, vert.y, vert.width, vert.height};
    info->width = font->GetCharacterWidth(code, size, style);
    info->size = size;
    info->style = style;
    info->flipped = flipped;
    info->ascent = static_cast<int32_t>(font->GetAscent());
    return true;
}

bool GetDynamic(ScriptingObject* self)
{
    return Unwrap(self)->IsDynamic();
}

int32_t GetAscent(ScriptingObject* self)
{
    return static_cast<int32_t>(Unwrap(self)->GetAscent());
}

int32_t GetLineHeight(ScriptingObject* self)
{
    // What scripts know as line height is the font's line spacing, cut to a whole number: 17.8
    // gives 17.
    return static_cast<int32_t>(Unwrap(self)->GetLineSpacing());
}

int32_t GetFontSize(ScriptingObject* self)
{
    return Unwrap(self)->GetFontSize();
}
} // namespace font_natives
