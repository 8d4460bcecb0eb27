// Takes arbitrary bytes (as UTF-8) as a bitmap font definition and reads it into a new font, with only the
// script runtime, the script API's image and the kit's image started and the log binding quiet. Whatever the
// text, nothing may be read or written out of bounds (the sanitizers watch); when a font results, its texture
// sides are at least 1, its advance scale and every glyph's texture rectangle are finite, its widths over the
// same text (whole and in a range taken from the text's length) and the removal of the characters it lacks
// must run, the kept text no longer than the input.
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "script_api/OxlenEngineImage.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/text/SpriteFont.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{
void QuietLog(int32_t, BindingString, ScriptingObject*) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GC_INIT();
    InstallQuietConsole();
    RegisterBinding("OxlenEngine.Debug::Internal_Log", reinterpret_cast<const void*>(&QuietLog));
    static const script_runtime::ImageDefinition kImages[] = {
        {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
        {SpriteUI::kSpriteUIImageName, &SpriteUI::RegisterSpriteUIImage}};
    script_runtime::Initialize("Fuzz Domain", kImages, 2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScriptingString* text = script_runtime::NewStringFromUtf8(reinterpret_cast<const char*>(data), size);
    auto* font = script_runtime::New<SpriteUI::SpriteFont>();
    font->Construct();
    if (!font->LoadDefinition(text))
        return 0;
    FuzzCheck(font->textureWidth >= 1 && font->textureHeight >= 1 && std::isfinite(font->advanceScale));
    for (uint64_t k = 0; k < font->chars->length; ++k)
    {
        const SpriteUI::SpriteChar* glyph = (*font->chars)[k];
        FuzzCheck(glyph == nullptr || (std::isfinite(glyph->uv.x) && std::isfinite(glyph->uv.y) &&
                                       std::isfinite(glyph->uv.width) && std::isfinite(glyph->uv.height)));
    }
    font->GetWidth(text);
    font->GetWidthRange(text, text->length / 3, text->length / 2);
    ScriptingString* kept = font->RemoveUnsupportedCharacters(text);
    FuzzCheck(kept != nullptr && kept->length <= text->length);
    return 0;
}
