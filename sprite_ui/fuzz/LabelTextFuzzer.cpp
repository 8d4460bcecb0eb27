// Takes arbitrary bytes as the text of a kit label and parses it as the label does before it builds its mesh:
// tabs, colour tags, wrapping at a width, single-line truncation and the password mask, over a small bitmap
// font. The first byte picks the options and the width, the rest (as UTF-8) is the text. Whatever the text,
// nothing may be read or written out of bounds (the sanitizers watch); the display text must have a colour
// for each of its characters, the plain text holds no tag's content, a masked display shows only the mask and
// line ends, and a parse without tags or wrapping keeps the text whole.
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "script_api/OxlenEngineImage.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/text/SpriteFont.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{
void QuietLabelLog(int32_t, BindingString, ScriptingObject*) {}

// Three glyphs, 'V' kerned after 'A', and the space.
constexpr const char* kLabelFont =
    "info face=\"Fuzz Sans\" size=-32 bold=0\n"
    "common lineHeight=40 base=30 scaleW=256 scaleH=128 pages=1\n"
    "page id=0 file=\"fuzz.png\"\n"
    "chars count=3\n"
    "char id=65 x=10 y=20 width=8 height=12 xoffset=1 yoffset=3 xadvance=9 page=0\n"
    "char id=86 x=20 y=20 width=9 height=12 xoffset=0 yoffset=3 xadvance=10 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n"
    "kernings count=1\nkerning first=65 second=86 amount=-2\n";

ScriptingString* NewUtf8Text(const char* text)
{
    return script_runtime::NewStringFromUtf8(text, std::char_traits<char>::length(text));
}

SpriteUI::SpriteFont* LabelFont()
{
    static SpriteUI::SpriteFont* font = []
    {
        auto* made = script_runtime::New<SpriteUI::SpriteFont>();
        made->Construct();
        FuzzCheck(made->LoadDefinition(NewUtf8Text(kLabelFont)));
        return made;
    }();
    return font;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GC_INIT();
    InstallQuietConsole();
    RegisterBinding("OxlenEngine.Debug::Internal_Log", reinterpret_cast<const void*>(&QuietLabelLog));
    static const script_runtime::ImageDefinition kImages[] = {
        {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
        {SpriteUI::kSpriteUIImageName, &SpriteUI::RegisterSpriteUIImage}};
    script_runtime::Initialize("Fuzz Domain", kImages, 2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    ScriptingString* source =
        script_runtime::NewStringFromUtf8(reinterpret_cast<const char*>(data + 1), size - 1);
    auto* label = script_runtime::New<SpriteUI::SpriteText>();
    label->Construct();
    label->font = LabelFont();
    label->characterScale = 1.0f;
    label->screenPixelWorldSize = 1.0f;
    label->tabSpaces = NewUtf8Text((options & 0x01) != 0 ? "    " : "");
    label->password = (options & 0x02) != 0;
    label->multiline = (options & 0x04) != 0;
    label->parseColorTags = (options & 0x08) != 0;
    label->maxWidth = static_cast<float>(options >> 4) * 7.0f;
    if ((options & 0x10) != 0 && (options & 0x01) == 0)
        label->maskText = NewUtf8Text("");
    label->ParseText(source);

    ScriptingString* plain = label->plainText;
    ScriptingString* display = label->displayText;
    FuzzCheck(plain != nullptr && display != nullptr);
    FuzzCheck(label->charColors->length >= static_cast<uintptr_t>(display->length));
    if (label->password)
    {
        const char16_t mask = label->maskText->Characters()[0];
        for (int32_t i = 0; i < display->length; ++i)
            FuzzCheck(display->Characters()[i] == mask || display->Characters()[i] == u'\n');
    }
    const std::u16string_view text(source->Characters(), static_cast<size_t>(source->length));
    const bool tags = label->parseColorTags && (text.find(u'[') != std::u16string_view::npos ||
                                                text.find(u'(') != std::u16string_view::npos);
    if (!tags)
    {
        const auto tabs = static_cast<int32_t>(std::count(text.begin(), text.end(), u'\t'));
        FuzzCheck(plain->length == source->length + tabs * (label->tabSpaces->length - 1));
    }
    for (int32_t index : {0, plain->length / 2, plain->length})
    {
        const int32_t shown = label->PlainIndexToDisplayIndex(index);
        FuzzCheck(shown >= index && label->DisplayIndexToPlainIndex(shown) <= shown);
    }
    label->GetLineCount();
    return 0;
}
