/*
 * Implements the script side of the Font class: constructors and overloads that fill in defaults,
 * the two texture rebuild notifications, and thin calls into native functions. Each native call
 * picks its slot from one table by an enumerator, casts it to the native's signature and calls it.
 * The slots start empty and are reached from outside through FontBindingSlots, so a slot must be
 * filled before the method using it runs. The registration at the end publishes the class and its
 * two delegate types to scripts.
 */
#include "script_api/text/Font.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/delegates/EventAccessors.h"
#include "script_api/materials/Materials.h"

namespace OxlenEngine
{
namespace
{
// Indices into g_FontBindings. The order must match the table line by line; an entry added or
// moved in only one of them makes methods call the wrong native.
enum FontBinding
{
    kGetOSInstalledFontNames,
    kCreateFont,
    kCreateDynamicFont,
    kFontGetMaterial,
    kFontSetMaterial,
    kHasCharacter,
    kGetFontNames,
    kSetFontNames,
    kGetCharacterInfos,
    kSetCharacterInfos,
    kRequestCharactersInTexture,
    kGetCharacterInfo,
    kGetDynamic,
    kGetAscent,
    kFontGetLineHeight,
    kGetFontSize,
};

// The name is the native's full signature and identifies the slot, so it must match the text used
// by whoever supplies the function. The text editing tests replace HasCharacter under exactly this
// name.
NamedBindingSlot g_FontBindings[] = {
    {"OxlenEngine.Font::GetOSInstalledFontNames()", {}},
    {"OxlenEngine.Font::Internal_CreateFont(OxlenEngine.Font,System.String)", {}},
    {"OxlenEngine.Font::Internal_CreateDynamicFont(OxlenEngine.Font,System.String[],System.Int32)", {}},
    {"OxlenEngine.Font::get_material()", {}},
    {"OxlenEngine.Font::set_material(OxlenEngine.Material)", {}},
    {"OxlenEngine.Font::HasCharacter(System.Char)", {}},
    {"OxlenEngine.Font::get_fontNames()", {}},
    {"OxlenEngine.Font::set_fontNames(System.String[])", {}},
    {"OxlenEngine.Font::get_characterInfo()", {}},
    {"OxlenEngine.Font::set_characterInfo(OxlenEngine.CharacterInfo[])", {}},
    {"OxlenEngine.Font::RequestCharactersInTexture(System.String,System.Int32,OxlenEngine.FontStyle)", {}},
    {"OxlenEngine.Font::GetCharacterInfo(System.Char,OxlenEngine.CharacterInfo&,System.Int32,OxlenEngine."
     "FontStyle)",
     {}},
    {"OxlenEngine.Font::get_dynamic()", {}},
    {"OxlenEngine.Font::get_ascent()", {}},
    {"OxlenEngine.Font::get_lineHeight()", {}},
    {"OxlenEngine.Font::get_fontSize()", {}},
};

using StringArray = ScriptingArrayOf<ScriptingString*>;

// Shared by the getter and the setter of the property, which are marked obsolete separately.
constexpr const char* kRebuildCallbackDeprecation =
    "Font.textureRebuildCallback has been deprecated. Use Font.textureRebuilt instead.";

// For natives that take nothing but the font. Nothing checks Result against the function in the
// slot, so the caller must name its true return type.
template <typename Result> Result CallOnFont(FontBinding binding, Font* font)
{
    return g_FontBindings[binding].Get<Result (*)(Font*)>()(font);
}
} // namespace

// A view of the table itself, not a copy: what is written through it is what the methods here
// call.
std::span<NamedBindingSlot> FontBindingSlots()
{
    return g_FontBindings;
}

// The callback has no parameters, hence no argument array.
void FontTextureRebuildCallback::Invoke()
{
    InvokeWithArguments(nullptr);
}

// The array holds the font reference itself and lives on the stack, which is enough for the length
// of the call.
void FontTextureRebuiltAction::Invoke(Font* font)
{
    void* arguments[] = {font};
    InvokeWithArguments(arguments);
}

// The base object is constructed before the native creates the font behind it, as in the other two
// constructors. Here the native gets a null name.
void Font::Construct()
{
    Object::Construct();
    Internal_CreateFont(this, nullptr);
}

void Font::ConstructNamed(ScriptingString* name)
{
    Object::Construct();
    Internal_CreateFont(this, name);
}

void Font::ConstructDynamic(StringArray* names, int32_t size)
{
    Object::Construct();
    Internal_CreateDynamicFont(this, names, size);
}

// Wraps the single name in an array of one to share the path of the list version. A null name
// becomes a null element, not a null array.
Font* Font::CreateFromOSFont(ScriptingString* fontName, int32_t size)
{
    auto* names = static_cast<StringArray*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<ScriptingString>(), 1));
    (*names)[0] = fontName;
    return CreateFromOSFontNames(names, size);
}

Font* Font::CreateFromOSFontNames(StringArray* fontNames, int32_t size)
{
    // Allocation does not run a script constructor, so it is called by hand before the font is
    // handed out.
    auto* font = script_runtime::New<Font>();
    font->ConstructDynamic(fontNames, size);
    return font;
}

// Four vertices for each UTF-16 unit and four more: "abc" gives 16 and an empty text 4. Line feeds
// and spaces count too.
int32_t Font::MaxVerticesForText(ScriptingString* text)
{
    // Raises the exception a script expects from a null string, before the length is read.
    if (text == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return text->length * 4 + 4;
}

// The event is static, so a handler hears about every font and gets the font concerned as its
// argument.
void Font::add_textureRebuilt(FontTextureRebuiltAction* value)
{
    AddToEvent(s_TextureRebuilt, value);
}

void Font::remove_textureRebuilt(FontTextureRebuiltAction* value)
{
    RemoveFromEvent(s_TextureRebuilt, value);
}

// The older notification belongs to one font, and its handlers get no argument.
void Font::add_m_FontTextureRebuildCallback(FontTextureRebuildCallback* value)
{
    AddToEvent(m_FontTextureRebuildCallback, value);
}

void Font::remove_m_FontTextureRebuildCallback(FontTextureRebuildCallback* value)
{
    RemoveFromEvent(m_FontTextureRebuildCallback, value);
}

FontTextureRebuildCallback* Font::get_textureRebuildCallback()
{
    return m_FontTextureRebuildCallback;
}

// Replaces the whole delegate, including handlers added through the add accessor; null removes
// them all.
void Font::set_textureRebuildCallback(FontTextureRebuildCallback* value)
{
    m_FontTextureRebuildCallback = value;
}

// Tells the static event first and the font's own callback second.
void Font::InvokeTextureRebuilt_Internal(Font* font)
{
    // The event is null while nobody subscribes.
    if (s_TextureRebuilt != nullptr)
        s_TextureRebuilt->Invoke(font);
    // The check comes after the static event, so with a null font those handlers still run, with a
    // null argument, before the exception is raised.
    if (font == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    // Read only now, so a callback that a static handler has just set or cleared counts for this
    // notification.
    if (font->m_FontTextureRebuildCallback != nullptr)
        font->m_FontTextureRebuildCallback->Invoke();
}

// The shorter overloads pass size 0 and the normal style on to the full version; what they mean
// for a given font is up to the native.
void Font::RequestCharactersInTextureDefault(ScriptingString* characters)
{
    RequestCharactersInTexture(characters, 0, FontStyle::Normal);
}

void Font::RequestCharactersInTextureSized(ScriptingString* characters, int32_t size)
{
    RequestCharactersInTexture(characters, size, FontStyle::Normal);
}

bool Font::GetCharacterInfoDefault(char16_t ch, CharacterInfo& info)
{
    return GetCharacterInfo(ch, info, 0, FontStyle::Normal);
}

bool Font::GetCharacterInfoSized(char16_t ch, CharacterInfo& info, int32_t size)
{
    return GetCharacterInfo(ch, info, size, FontStyle::Normal);
}

// A static method, so the native takes no font.
StringArray* Font::GetOSInstalledFontNames()
{
    return g_FontBindings[kGetOSInstalledFontNames].Get<StringArray* (*)()>()();
}

// Names cross to the native as a BindingString, so the function in the slot must take that type
// and not a bare string pointer.
void Font::Internal_CreateFont(Font* font, ScriptingString* name)
{
    g_FontBindings[kCreateFont].Get<void (*)(Font*, BindingString)>()(font, BindingString{name});
}

void Font::Internal_CreateDynamicFont(Font* font, StringArray* names, int32_t size)
{
    g_FontBindings[kCreateDynamicFont].Get<void (*)(Font*, StringArray*, int32_t)>()(font, names, size);
}

Material* Font::get_material()
{
    return CallOnFont<Material*>(kFontGetMaterial, this);
}

void Font::set_material(Material* value)
{
    g_FontBindings[kFontSetMaterial].Get<void (*)(Font*, Material*)>()(this, value);
}

bool Font::HasCharacter(char16_t ch)
{
    return g_FontBindings[kHasCharacter].Get<bool (*)(Font*, char16_t)>()(this, ch);
}

StringArray* Font::get_fontNames()
{
    return CallOnFont<StringArray*>(kGetFontNames, this);
}

void Font::set_fontNames(StringArray* value)
{
    g_FontBindings[kSetFontNames].Get<void (*)(Font*, StringArray*)>()(this, value);
}

ScriptingArrayOf<CharacterInfo>* Font::get_characterInfo()
{
    return CallOnFont<ScriptingArrayOf<CharacterInfo>*>(kGetCharacterInfos, this);
}

void Font::set_characterInfo(ScriptingArrayOf<CharacterInfo>* value)
{
    g_FontBindings[kSetCharacterInfos].Get<void (*)(Font*, ScriptingArrayOf<CharacterInfo>*)>()(this, value);
}

// The style goes over as a plain int32_t, matching the signature the slot is cast to.
void Font::RequestCharactersInTexture(ScriptingString* characters, int32_t size, FontStyle style)
{
    g_FontBindings[kRequestCharactersInTexture].Get<void (*)(Font*, BindingString, int32_t, int32_t)>()(
        this, BindingString{characters}, size, static_cast<int32_t>(style));
}

// The native writes straight into the caller's record through the pointer. Its result is returned
// as it is, and the record is not cleared here in either case.
bool Font::GetCharacterInfo(char16_t ch, CharacterInfo& info, int32_t size, FontStyle style)
{
    return g_FontBindings[kGetCharacterInfo]
        .Get<bool (*)(Font*, char16_t, CharacterInfo*, int32_t, int32_t)>()(this, ch, &info, size,
                                                                            static_cast<int32_t>(style));
}

bool Font::get_dynamic()
{
    return CallOnFont<bool>(kGetDynamic, this);
}

int32_t Font::get_ascent()
{
    return CallOnFont<int32_t>(kGetAscent, this);
}

int32_t Font::get_lineHeight()
{
    return CallOnFont<int32_t>(kFontGetLineHeight, this);
}

int32_t Font::get_fontSize()
{
    return CallOnFont<int32_t>(kGetFontSize, this);
}

// Several C++ methods share one script name: the three request methods, the three lookups and the
// two CreateFromOSFont versions become overloads told apart by their parameters.
void RegisterFont(script_runtime::ImageBuilder& image)
{
    // Marks what scripts should not call directly: the native creators, the accessors of the older
    // callback and the notification entry.
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // The class is kept because the callback delegate is nested in it below. In the chain, an
    // obsolete attribute applies to the method just before it.
    ScriptingClass* fontClass =
        image.Class<Font, Object>("OxlenEngine", "Font", kTypeAttributePublic | kTypeAttributeSealed)
            .Field<&Font::m_FontTextureRebuildCallback>("m_FontTextureRebuildCallback",
                                                        kFieldAttributePrivate)
            .StaticField("textureRebuilt", &Font::s_TextureRebuilt,
                         kFieldAttributePrivate | kFieldAttributeStatic)
            .Constructor<&Font::Construct>()
            .Constructor<&Font::ConstructNamed>()
            .Constructor<&Font::ConstructDynamic>()
            .Method<&Font::CreateFromOSFont>("CreateFromOSFont")
            .Method<&Font::CreateFromOSFontNames>("CreateFromOSFont")
            .Method<&Font::GetOSInstalledFontNames>("GetOSInstalledFontNames")
            .Method<&Font::Internal_CreateFont>("Internal_CreateFont", kPrivate)
            .Method<&Font::Internal_CreateDynamicFont>("Internal_CreateDynamicFont", kPrivate)
            .Method<&Font::get_material>("get_material")
            .Method<&Font::set_material>("set_material")
            .Method<&Font::HasCharacter>("HasCharacter")
            .Method<&Font::get_fontNames>("get_fontNames")
            .Method<&Font::set_fontNames>("set_fontNames")
            .Method<&Font::get_characterInfo>("get_characterInfo")
            .Method<&Font::set_characterInfo>("set_characterInfo")
            .Method<&Font::RequestCharactersInTexture>("RequestCharactersInTexture")
            .Method<&Font::RequestCharactersInTextureSized>("RequestCharactersInTexture")
            .Method<&Font::RequestCharactersInTextureDefault>("RequestCharactersInTexture")
            .Method<&Font::GetCharacterInfo>("GetCharacterInfo")
            .Method<&Font::GetCharacterInfoSized>("GetCharacterInfo")
            .Method<&Font::GetCharacterInfoDefault>("GetCharacterInfo")
            .Method<&Font::get_dynamic>("get_dynamic")
            .Method<&Font::get_ascent>("get_ascent")
            .Method<&Font::get_lineHeight>("get_lineHeight")
            .Method<&Font::get_fontSize>("get_fontSize")
            .Method<&Font::MaxVerticesForText>("MaxVerticesForText")
            .Method<&Font::add_textureRebuilt>("add_textureRebuilt")
            .Method<&Font::remove_textureRebuilt>("remove_textureRebuilt")
            .Method<&Font::add_m_FontTextureRebuildCallback>("add_m_FontTextureRebuildCallback", kPrivate)
            .Method<&Font::remove_m_FontTextureRebuildCallback>("remove_m_FontTextureRebuildCallback",
                                                                kPrivate)
            .Method<&Font::get_textureRebuildCallback>("get_textureRebuildCallback")
            .MethodAttributeObject(script_runtime::NewObsoleteAttribute(kRebuildCallbackDeprecation))
            .Method<&Font::set_textureRebuildCallback>("set_textureRebuildCallback")
            .MethodAttributeObject(script_runtime::NewObsoleteAttribute(kRebuildCallbackDeprecation))
            .Method<&Font::InvokeTextureRebuilt_Internal>("InvokeTextureRebuilt_Internal", kPrivate)
            .Get();
    // The namespace is empty because the type is found through the Font class it is nested in.
    RegisterDelegateClass<FontTextureRebuildCallback>(image, "", "FontTextureRebuildCallback")
        .NestedIn(fontClass);
    // The generic delegate is registered for this one type argument, with the argument as part of
    // its name.
    RegisterDelegateClass<FontTextureRebuiltAction>(image, "System", "Action`1<OxlenEngine.Font>");
}
} // namespace OxlenEngine
