#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "script_api/text/CharacterInfo.h"

#include <cstdint>

// The natives of OxlenEngine.Font over the text library's fonts. A null or destroyed font raises
// System.NullReferenceException with an empty message before anything else happens.
namespace font_natives
{
// The installed fonts' names.
ScriptingArray* GetOSInstalledFontNames();
// A new bitmap font without characters (base object label, reset, woken with mode 0), named, bound to the
// handle.
void CreateFont(ScriptingObject* self, BindingString name);
// A new dynamic font of the names (null elements as empty names) at the size, bound to the handle.
void CreateDynamicFont(ScriptingObject* self, ScriptingArray* names, int32_t size);
ScriptingObject* GetMaterial(ScriptingObject* self);
void SetMaterial(ScriptingObject* self, ScriptingObject* material);
bool HasCharacter(ScriptingObject* self, char16_t code);
ScriptingArray* GetFontNames(ScriptingObject* self);
void SetFontNames(ScriptingObject* self, ScriptingArray* names);
// One record per glyph record, the last field the font's ascent truncated.
ScriptingArray* GetCharacterInfos(ScriptingObject* self);
// The records' fields but the ascent; the last used frame 0.
void SetCharacterInfos(ScriptingObject* self, ScriptingArray* infos);
void RequestCharactersInTexture(ScriptingObject* self, BindingString characters, int32_t size, int32_t style);
// False, the record untouched, when the character is not in the texture at the size and style; else the
// record with the code itself as index, the size and style as asked, the glyph's rectangles and advance.
bool GetCharacterInfo(ScriptingObject* self, char16_t code, OxlenEngine::CharacterInfo* info, int32_t size,
                      int32_t style);
bool GetDynamic(ScriptingObject* self);
// Truncated toward zero.
int32_t GetAscent(ScriptingObject* self);
int32_t GetLineHeight(ScriptingObject* self);
int32_t GetFontSize(ScriptingObject* self);
} // namespace font_natives
