#pragma once
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "script_api/application/Application.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

// A font of every printable ASCII character, each 8 × 12 pixels with an advance of 10, in a 1024 × 128
// texture.
inline std::string TestFontText()
{
    std::string glyphs;
    for (int code = 32; code < 127; ++code)
        glyphs += "char id=" + std::to_string(code) + " x=" + std::to_string(10 * (code - 32)) +
                  " y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10\n";
    return "info face=\"Spawner\" size=-32\ncommon lineHeight=40 base=30 scaleW=1024 scaleH=128 "
           "pages=1\nchars "
           "count=95\n" +
           glyphs;
}

// The font as a text asset's script handle, named as given.
inline OxlenEngine::TextAsset* NewTestFontAsset(const char* name)
{
    TextAsset* asset = Produce<TextAsset>();
    asset->SetScript(EngineString(TestFontText().c_str()), false);
    asset->SetName(name);
    return static_cast<OxlenEngine::TextAsset*>(GetOrCreateScriptingWrapper(asset));
}

// A label in the font on a new game object; the warnings of its missing font texture are ignored.
inline SpriteUI::SpriteText* NewTestLabel(const char* name, OxlenEngine::TextAsset* font)
{
    auto* gameObject = script_runtime::New<OxlenEngine::GameObject>();
    gameObject->ConstructWithName(script_runtime::NewStringFromUtf8(name));
    gameObject->SetActive(false);
    auto* label = gameObject->AddComponent<SpriteUI::SpriteText>();
    label->fontAsset = font;
    ReportCapture reports;
    reports.Ignore("SpriteText", "the test font has no texture");
    gameObject->SetActive(true);
    label->set_Text(script_runtime::NewStringFromUtf8(""));
    return label;
}
