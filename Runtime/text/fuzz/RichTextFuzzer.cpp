// Takes arbitrary bytes as UTF-16 text (two bytes a code unit) through the rich text tags: parsing, the
// nesting check, the colour values and the format stack. Whatever the text, the records must lie in it (a
// quad cut off by the end reaches one past it), a kept list must nest, and the stack must end at its base.
// Then the text is laid out in a bitmap font with settings taken from the first bytes (box, alignment, sizes,
// scales, tab size, flags): nothing may be read or written past the buffers (the sanitizers watch), the
// vertices stay within the buffer and every index names a written vertex below 65536.
#include "Runtime/foundation/math/HtmlColor.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/fuzz/FontFuzzEngine.h"
#include "Runtime/text/generator/TextMeshGenerator.h"
#include "Runtime/text/richtext/RichTextTags.h"
#include "Runtime/text/richtext/TextFormatStack.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace
{
// The object model with a bitmap font of size 10: the codes 32 to 126, 6 wide and 8 high, "W" stored
// turned.
struct Engine
{
    Engine()
    {
        StartFontFuzzEngine();
        font = static_cast<Font*>(ProduceObject(ClassID::Font, 0, kMemBaseObject, kCreateObjectDefault));
        font->Reset();
        font->SetFontSize(10);
        dynamic_array<CharacterInfo> characters;
        for (uint32_t code = 32; code < 127; ++code)
        {
            CharacterInfo character;
            character.index = code;
            character.uv = Rectf(0.0f, 0.0f, 0.01f, 0.01f);
            character.vert = Rectf(0.0f, 0.0f, 6.0f, -8.0f);
            character.width = code == ' ' ? 4.0f : 6.0f;
            character.flipped = code == 'W';
            characters.push_back(character);
        }
        font->SetCharacterInfos(characters);
    }
    Font* font = nullptr;
};

// The settings of a layout from six bytes.
TextMeshGeneratorSettings SettingsOf(const uint8_t* bytes, Font* font)
{
    TextMeshGeneratorSettings settings;
    settings.font = font;
    settings.box = Vector2f(static_cast<float>(bytes[0]) * 2.0f, static_cast<float>(bytes[1]) * 8.0f);
    settings.alignment = bytes[2] % 4;
    settings.fontSize = (bytes[2] >> 2) % 2 == 0 ? 0 : 10;
    settings.richText = (bytes[2] & 0x10) != 0;
    settings.pixelCorrect = (bytes[2] & 0x20) != 0;
    settings.keepGoingPastBottom = (bytes[2] & 0x40) != 0;
    settings.sizeTagScale = static_cast<float>(bytes[3]) / 16.0f;
    settings.scale = (bytes[2] & 0x80) != 0 ? 1.0f : static_cast<float>(bytes[4] % 8 + 1) / 4.0f;
    settings.tabSize = bytes[5] % 9;
    settings.lineSpacing = static_cast<float>(bytes[5] >> 4) / 4.0f;
    return settings;
}

void LayOut(const uint8_t* data, size_t size, Font* font)
{
    constexpr size_t kSettingsBytes = 6;
    if (size < kSettingsBytes)
        return;
    TextMeshGeneratorSettings settings = SettingsOf(data, font);
    std::vector<char16_t> text((size - kSettingsBytes) / 2);
    if (!text.empty())
        std::memcpy(text.data(), data + kSettingsBytes, text.size() * sizeof(char16_t));
    settings.text = text.data();
    settings.length = static_cast<int32_t>(text.size());
    // A buffer of room for the text, or a short one that cuts it off.
    dynamic_array<UIVertex> vertices(data[4] % 2 == 0 ? text.size() * 4 + 4 : size % 64, UIVertex());
    settings.vertices = &vertices;
    TextMeshGenerator generator(settings);
    if (generator.Prepare())
        generator.Layout();
    generator.GetExtents();
    FuzzCheck(generator.GetVertexCount() <= vertices.size());
    for (int32_t material = 0; material < TextMeshGenerator::kMaxMaterials; ++material)
    {
        for (uint16_t index : generator.GetIndices(material))
            FuzzCheck(index < vertices.size());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine engine;
    std::vector<char16_t> text(size / 2);
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
    const int32_t length = static_cast<int32_t>(text.size());

    RichTextTags tags;
    ParseRichTextTags(text.data(), length, tags);
    FuzzCheck(tags.empty() || AreRichTextTagsBalanced(tags));
    TextFormatStack stack(TextFormat{});
    for (const RichTextTag& tag : tags)
    {
        FuzzCheck(tag.start >= 0 && tag.start < length && tag.length >= 0 &&
                  tag.start + tag.length <= length + 1);
        FuzzCheck(tag.length > 0 || (tag.flags & kRichTextQuad) != 0);
        stack.Apply(tag);
    }
    FuzzCheck(stack.Depth() == 1);

    ColorRGBA32 color;
    ParseHtmlColor(std::string_view(reinterpret_cast<const char*>(data), size), color);

    LayOut(data, size, engine.font);
    return 0;
}
