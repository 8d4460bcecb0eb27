#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/text/CharacterInfo.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Font;
struct Material;

// Font.FontTextureRebuildCallback: a font's own handler of its texture's rebuilds.
struct FontTextureRebuildCallback : Delegate
{
    void Invoke();
};

// The handler of Font.textureRebuilt, told which font's texture was rebuilt.
struct FontTextureRebuiltAction : Delegate
{
    void Invoke(Font* font);
};

// The handle of an engine font: creation (bitmap, or dynamic from installed fonts), character queries and the
// notification that a dynamic font's texture was rebuilt.
struct Font : Object
{
    FontTextureRebuildCallback* m_FontTextureRebuildCallback;
    static inline FontTextureRebuiltAction* s_TextureRebuilt = nullptr;

    // A new bitmap font without characters, unnamed or named.
    void Construct();
    void ConstructNamed(ScriptingString* name);
    // A new dynamic font of the installed fonts' names at the size.
    void ConstructDynamic(ScriptingArrayOf<ScriptingString*>* names, int32_t size);
    static Font* CreateFromOSFont(ScriptingString* fontName, int32_t size);
    static Font* CreateFromOSFontNames(ScriptingArrayOf<ScriptingString*>* fontNames, int32_t size);
    // The text's length x 4 + 4; a null text raises System.NullReferenceException.
    static int32_t MaxVerticesForText(ScriptingString* text);

    static void add_textureRebuilt(FontTextureRebuiltAction* value);
    static void remove_textureRebuilt(FontTextureRebuiltAction* value);
    // The font's own handler as an event: combined with or removed from the field; a handler of another
    // class raises System.InvalidCastException.
    void add_m_FontTextureRebuildCallback(FontTextureRebuildCallback* value);
    void remove_m_FontTextureRebuildCallback(FontTextureRebuildCallback* value);
    // Deprecated in favour of textureRebuilt: read or replace the font's own handler.
    FontTextureRebuildCallback* get_textureRebuildCallback();
    void set_textureRebuildCallback(FontTextureRebuildCallback* value);
    // The engine's call after a dynamic font's texture was rebuilt: the event, then the font's own handler.
    static void InvokeTextureRebuilt_Internal(Font* font);

    void RequestCharactersInTextureDefault(ScriptingString* characters);
    void RequestCharactersInTextureSized(ScriptingString* characters, int32_t size);
    bool GetCharacterInfoDefault(char16_t ch, CharacterInfo& info);
    bool GetCharacterInfoSized(char16_t ch, CharacterInfo& info, int32_t size);

    // Bindings.
    static ScriptingArrayOf<ScriptingString*>* GetOSInstalledFontNames();
    static void Internal_CreateFont(Font* font, ScriptingString* name);
    static void Internal_CreateDynamicFont(Font* font, ScriptingArrayOf<ScriptingString*>* names,
                                           int32_t size);
    Material* get_material();
    void set_material(Material* value);
    bool HasCharacter(char16_t ch);
    ScriptingArrayOf<ScriptingString*>* get_fontNames();
    void set_fontNames(ScriptingArrayOf<ScriptingString*>* value);
    ScriptingArrayOf<CharacterInfo>* get_characterInfo();
    void set_characterInfo(ScriptingArrayOf<CharacterInfo>* value);
    void RequestCharactersInTexture(ScriptingString* characters, int32_t size, FontStyle style);
    bool GetCharacterInfo(char16_t ch, CharacterInfo& info, int32_t size, FontStyle style);
    bool get_dynamic();
    int32_t get_ascent();
    int32_t get_lineHeight();
    int32_t get_fontSize();
};

void RegisterFont(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
