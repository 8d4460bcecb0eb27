/*
 * Lays out text through engine functions reached by a table of named slots, and keeps the last
 * result so that an unchanged request costs no new generation. A population stores its text and
 * raw settings, marks the three output lists stale, strips what the font cannot take and calls the
 * engine. The list getters then copy from the engine on first use and hand back the same list
 * until the next generation. Measuring a preferred width or height is itself a population, so it
 * replaces the result that the getters read. The last function describes these types and their
 * members to the script runtime.
 */
#include "script_api/text/TextGenerator.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/debug/Debug.h"
#include "script_api/math/Mathf.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/text/Font.h"

#include <algorithm>
#include <cstring>

namespace OxlenEngine
{
namespace
{
// Indexes into g_TextGeneratorBindings. The enumerators count up from 0 in the order of the
// table's rows, so kPopulate is 2 and picks the third row. A new binding must go at the same
// position in both, or calls would reach a function with a different signature.
enum TextGeneratorBinding
{
    kTextGeneratorInit,
    kTextGeneratorDispose,
    kPopulate,
    kGetRectExtents,
    kGetVertexCount,
    kGetVerticesInternal,
    kGetVerticesArray,
    kGetCharacterCount,
    kGetCharactersInternal,
    kGetCharactersArray,
    kGetLineCount,
    kGetLinesInternal,
    kGetLinesArray,
    kGetFontSizeUsedForBestFit,
};

// Each row pairs a method's full script signature with a slot that starts empty. The signature
// includes the parameter types, so changing a binding's parameters means changing its text here as
// well as the function pointer type used at the call.
NamedBindingSlot g_TextGeneratorBindings[] = {
    {"OxlenEngine.TextGenerator::Init()", {}},
    {"OxlenEngine.TextGenerator::Dispose_cpp()", {}},
    {"OxlenEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp(OxlenEngine.TextGenerator,System.String,"
     "OxlenEngine.Font,OxlenEngine.Color&,System.Int32,System.Single,System.Single,OxlenEngine.FontStyle,"
     "System.Boolean,System.Boolean,System.Int32,System.Int32,System.Int32,System.Int32,System.Boolean,"
     "OxlenEngine.TextAnchor,System.Single,System.Single,System.Single,System.Single,System.Boolean)",
     {}},
    {"OxlenEngine.TextGenerator::INTERNAL_get_rectExtents(OxlenEngine.Rect&)", {}},
    {"OxlenEngine.TextGenerator::get_vertexCount()", {}},
    {"OxlenEngine.TextGenerator::GetVerticesInternal(System.Object)", {}},
    {"OxlenEngine.TextGenerator::GetVerticesArray()", {}},
    {"OxlenEngine.TextGenerator::get_characterCount()", {}},
    {"OxlenEngine.TextGenerator::GetCharactersInternal(System.Object)", {}},
    {"OxlenEngine.TextGenerator::GetCharactersArray()", {}},
    {"OxlenEngine.TextGenerator::get_lineCount()", {}},
    {"OxlenEngine.TextGenerator::GetLinesInternal(System.Object)", {}},
    {"OxlenEngine.TextGenerator::GetLinesArray()", {}},
    {"OxlenEngine.TextGenerator::get_fontSizeUsedForBestFit()", {}},
};

// Covers the bindings whose only argument is the generator; those with more arguments fetch their
// slot themselves. Result must match the engine function's real return type, since the slot is
// simply read as that pointer type and the compiler cannot check it. Result may be void, as
// returning a void expression is valid in a template.
template <typename Result> Result CallOnGenerator(TextGeneratorBinding binding, TextGenerator* generator)
{
    return g_TextGeneratorBindings[binding].Get<Result (*)(TextGenerator*)>()(generator);
}

// Creates a list with its backing array already allocated, so that filling it up to the capacity
// need not allocate a new one.
template <typename Element> ScriptingList<Element>* NewList(int32_t capacity)
{
    auto* list = script_runtime::New<ScriptingList<Element>>();
    // A negative capacity becomes 0 before the cast; without the clamp, -4 would turn into a huge
    // unsigned length.
    list->items = static_cast<ScriptingArrayOf<Element>*>(script_runtime::AllocateArray(
        script_runtime::ClassOf<Element>(), static_cast<uint64_t>(std::max(capacity, 0))));
    return list;
}

// Ordinal equality; two nulls are equal.
bool SameText(ScriptingString* a, ScriptingString* b)
{
    // With at least one null the pointers decide: two nulls match, while null and an empty string
    // do not.
    if (a == nullptr || b == nullptr)
        return a == b;
    // Lengths are compared first, so memcmp never reads past the shorter string. The length counts
    // UTF-16 units, hence the factor of two bytes: 5 units compare 10 bytes. Case and culture play
    // no part.
    return a->length == b->length && std::memcmp(a->Characters(), b->Characters(),
                                                 static_cast<size_t>(a->length) * sizeof(char16_t)) == 0;
}
} // namespace

// The span views the table itself and not a copy, so a slot written through it is the one later
// calls use.
std::span<NamedBindingSlot> TextGeneratorBindingSlots()
{
    return g_TextGeneratorBindings;
}

// All four channels must be approximately equal, alpha included.
bool TextGenerationSettings::CompareColors(Color left, Color right)
{
    return Mathf::Approximately(left.r, right.r) && Mathf::Approximately(left.g, right.g) &&
           Mathf::Approximately(left.b, right.b) && Mathf::Approximately(left.a, right.a);
}

bool TextGenerationSettings::CompareVector2(Vector2 left, Vector2 right)
{
    return Mathf::Approximately(left.x, right.x) && Mathf::Approximately(left.y, right.y);
}

// Decides whether a population may reuse the last result, so a field added to the settings that
// affects the layout has to be compared here too. The fonts come last and go through the engine's
// object equality instead of a pointer comparison.
bool TextGenerationSettings::Equals(TextGenerationSettings other) const
{
    return CompareColors(color, other.color) && fontSize == other.fontSize &&
           Mathf::Approximately(scaleFactor, other.scaleFactor) && bestFitMinSize == other.bestFitMinSize &&
           bestFitMaxSize == other.bestFitMaxSize && Mathf::Approximately(lineSpacing, other.lineSpacing) &&
           fontStyle == other.fontStyle && richText == other.richText && anchor == other.anchor &&
           bestFit == other.bestFit && computeBounds == other.computeBounds &&
           verticalMode == other.verticalMode && horizontalMode == other.horizontalMode &&
           CompareVector2(extents, other.extents) && CompareVector2(pivot, other.pivot) &&
           Object::op_Equality(font, other.font);
}

void TextGenerator::Construct()
{
    // A capacity of 50 gives room for 204 vertices, 51 characters and 20 lines.
    ConstructWithCapacity(50);
}

void TextGenerator::ConstructWithCapacity(int32_t initialCapacity)
{
    // Four vertices per character, plus one extra character's worth. This agrees with
    // Font::MaxVerticesForText, which gives length x 4 + 4. The figures are starting capacities
    // and not limits on the text.
    m_Vertices = NewList<UIVertex>((initialCapacity + 1) * 4);
    m_Characters = NewList<UICharInfo>(initialCapacity + 1);
    m_Lines = NewList<UILineInfo>(20);
    Init();
}

void TextGenerator::Dispose()
{
    Dispose_cpp();
}

// The finalizer takes the same path as an explicit disposal, so a generator that was never
// disposed by hand still releases its engine side.
void TextGenerator::Finalize()
{
    Dispose();
}

// Forces the next Populate to generate even for the same text and settings. The cached flags and
// the last text stay as they are, so until then the getters go on answering from the previous
// generation.
void TextGenerator::Invalidate()
{
    hasGenerated = false;
}

bool TextGenerator::Populate(ScriptingString* str, TextGenerationSettings settings)
{
    // hasGenerated is tested first, because before the first generation the stored text and
    // settings describe no result. A hit returns the stored validity, which may be false: a failed
    // generation is remembered as well and is not retried for the same input.
    if (hasGenerated && SameText(str, lastText) && settings.Equals(lastSettings))
        return lastValid;
    return PopulateAlways(str, settings);
}

// Generates unconditionally; Populate comes here when its stored result does not fit.
bool TextGenerator::PopulateAlways(ScriptingString* str, TextGenerationSettings settings)
{
    lastText = str;
    hasGenerated = true;
    // The lists still hold the previous generation's data, so each flag is cleared to make its
    // getter copy again on next use.
    verticesCached = false;
    charactersCached = false;
    linesCached = false;
    // The settings are stored as the caller gave them, before validation. With a non-dynamic font
    // and size 14, validation passes size 0 to the engine; had the 0 been stored, the next
    // identical request would compare 14 with 0, generate again and log the warning again.
    lastSettings = settings;
    TextGenerationSettings valid = ValidateSettings(settings);
    lastValid = INTERNAL_CALL_Populate_Internal_cpp(
        this, str, valid.font, valid.color, valid.fontSize, valid.scaleFactor, valid.lineSpacing,
        valid.fontStyle, valid.richText, valid.bestFit, valid.bestFitMinSize, valid.bestFitMaxSize,
        valid.verticalMode, valid.horizontalMode, valid.computeBounds, valid.anchor, valid.extents.x,
        valid.extents.y, valid.pivot.x, valid.pivot.y, valid.allowOutOfBounds);
    return lastValid;
}

// Works on its own copy and returns it, so neither the caller's settings nor lastSettings change.
TextGenerationSettings TextGenerator::ValidateSettings(TextGenerationSettings settings)
{
    // The null test must come before get_dynamic. A null font falls through and is treated like a
    // non-dynamic one.
    if (settings.font != nullptr && settings.font->get_dynamic())
        return settings;
    // The warning is logged only when there is something to drop; size 0 with the normal style
    // passes silently. One warning covers both fields, and both are reset even if only one was
    // set.
    if (settings.fontSize != 0 || settings.fontStyle != FontStyle::Normal)
    {
        Debug::LogWarning(script_runtime::NewStringFromUtf8(kSizeAndStyleWarning));
        settings.fontSize = 0;
        settings.fontStyle = FontStyle::Normal;
    }
    // Checked separately from size and style, so one call can log both warnings. The best fit size
    // limits are left in place.
    if (settings.bestFit)
    {
        Debug::LogWarning(script_runtime::NewStringFromUtf8(kBestFitWarning));
        settings.bestFit = false;
    }
    return settings;
}

// Populates with changed modes and reads the width of the resulting extents. The settings are a
// copy, so the caller's modes survive, but the generator's last result is now this measurement:
// vertices, characters and lines read afterwards belong to it until the caller populates again.
float TextGenerator::PreferredWidth(ScriptingString* str, TextGenerationSettings settings)
{
    settings.horizontalMode = 1;
    settings.verticalMode = 1;
    // Asks the engine to update the bounds, which are what get_rectExtents reads below.
    settings.computeBounds = true;
    Populate(str, settings);
    return get_rectExtents().width;
}

// Unlike the width, this keeps the caller's horizontal mode. Measuring both from the same settings
// therefore generates twice, unless that mode is already 1, in which case the second call reuses
// the first result.
float TextGenerator::PreferredHeight(ScriptingString* str, TextGenerationSettings settings)
{
    settings.verticalMode = 1;
    settings.computeBounds = true;
    Populate(str, settings);
    return get_rectExtents().height;
}

Rect TextGenerator::get_rectExtents()
{
    Rect value{};
    INTERNAL_get_rectExtents(value);
    return value;
}

int32_t TextGenerator::get_visibleCharacterCount()
{
    if (lastText == nullptr || lastText->length == 0)
        return 0;
    // Takes off the extra group of four vertices and divides the rest by four: 24 vertices give 5.
    // With 0 vertices the division gives -1, which the inner max raises to 0. The min keeps the
    // answer within the text's length.
    return std::min(lastText->length, std::max(0, (get_vertexCount() - 4) / 4));
}

// Returns the generator's own list, not a copy. A caller that holds on to it will see its contents
// replaced when the getter runs after a later generation.
ScriptingList<UIVertex>* TextGenerator::get_vertices()
{
    if (!verticesCached)
    {
        GetVertices(m_Vertices);
        // Set after the copy, so the flag never claims data that has not been fetched yet.
        verticesCached = true;
    }
    return m_Vertices;
}

ScriptingList<UICharInfo>* TextGenerator::get_characters()
{
    if (!charactersCached)
    {
        GetCharacters(m_Characters);
        charactersCached = true;
    }
    return m_Characters;
}

ScriptingList<UILineInfo>* TextGenerator::get_lines()
{
    if (!linesCached)
    {
        GetLines(m_Lines);
        linesCached = true;
    }
    return m_Lines;
}

// Copies into a list supplied by the caller and leaves verticesCached and m_Vertices alone. Each
// call goes to the engine.
void TextGenerator::GetVertices(ScriptingList<UIVertex>* vertices)
{
    GetVerticesInternal(vertices);
}

void TextGenerator::GetCharacters(ScriptingList<UICharInfo>* characters)
{
    GetCharactersInternal(characters);
}

void TextGenerator::GetLines(ScriptingList<UILineInfo>* lines)
{
    GetLinesInternal(lines);
}

void TextGenerator::Init()
{
    CallOnGenerator<void>(kTextGeneratorInit, this);
}

void TextGenerator::Dispose_cpp()
{
    CallOnGenerator<void>(kTextGeneratorDispose, this);
}

bool TextGenerator::INTERNAL_CALL_Populate_Internal_cpp(
    TextGenerator* self, ScriptingString* str, Font* font, Color& color, int32_t fontSize, float scaleFactor,
    float lineSpacing, FontStyle style, bool richText, bool resizeTextForBestFit, int32_t resizeTextMinSize,
    int32_t resizeTextMaxSize, int32_t verticalOverFlow, int32_t horizontalOverflow, bool updateBounds,
    TextAnchor anchor, float extentsX, float extentsY, float pivotX, float pivotY, bool generateOutOfBounds)
{
    using Native =
        bool (*)(TextGenerator*, BindingString, Font*, const Color*, int32_t, float, float, int32_t, bool,
                 bool, int32_t, int32_t, int32_t, int32_t, bool, int32_t, float, float, float, float, bool);
    // The engine function takes the colour by const pointer; it gets the address of this local
    // copy, which lives only until the call returns.
    const Color colorCopy = color;
    // The arguments follow the order of the signature in the table. The four integers for minimum
    // size, maximum size, vertical and horizontal overflow are adjacent and share one type, so the
    // compiler would not notice a swap. The two enums are passed as plain 32-bit integers.
    return g_TextGeneratorBindings[kPopulate].Get<Native>()(
        self, BindingString{str}, font, &colorCopy, fontSize, scaleFactor, lineSpacing,
        static_cast<int32_t>(style), richText, resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize,
        verticalOverFlow, horizontalOverflow, updateBounds, static_cast<int32_t>(anchor), extentsX, extentsY,
        pivotX, pivotY, generateOutOfBounds);
}

void TextGenerator::INTERNAL_get_rectExtents(Rect& value)
{
    g_TextGeneratorBindings[kGetRectExtents].Get<void (*)(TextGenerator*, Rect*)>()(this, &value);
}

int32_t TextGenerator::get_vertexCount()
{
    return CallOnGenerator<int32_t>(kGetVertexCount, this);
}

// The list is passed as a plain object, so its element type is not checked at this boundary; the
// typed GetVertices ensures it holds UIVertex.
void TextGenerator::GetVerticesInternal(ScriptingObject* vertices)
{
    g_TextGeneratorBindings[kGetVerticesInternal].Get<void (*)(TextGenerator*, ScriptingObject*)>()(this,
                                                                                                    vertices);
}

// Returns the engine's answer as an array and bypasses the cached list, so every call reaches the
// engine.
ScriptingArrayOf<UIVertex>* TextGenerator::GetVerticesArray()
{
    return CallOnGenerator<ScriptingArrayOf<UIVertex>*>(kGetVerticesArray, this);
}

int32_t TextGenerator::get_characterCount()
{
    return CallOnGenerator<int32_t>(kGetCharacterCount, this);
}

void TextGenerator::GetCharactersInternal(ScriptingObject* characters)
{
    g_TextGeneratorBindings[kGetCharactersInternal].Get<void (*)(TextGenerator*, ScriptingObject*)>()(
        this, characters);
}

ScriptingArrayOf<UICharInfo>* TextGenerator::GetCharactersArray()
{
    return CallOnGenerator<ScriptingArrayOf<UICharInfo>*>(kGetCharactersArray, this);
}

int32_t TextGenerator::get_lineCount()
{
    return CallOnGenerator<int32_t>(kGetLineCount, this);
}

void TextGenerator::GetLinesInternal(ScriptingObject* lines)
{
    g_TextGeneratorBindings[kGetLinesInternal].Get<void (*)(TextGenerator*, ScriptingObject*)>()(this, lines);
}

ScriptingArrayOf<UILineInfo>* TextGenerator::GetLinesArray()
{
    return CallOnGenerator<ScriptingArrayOf<UILineInfo>*>(kGetLinesArray, this);
}

int32_t TextGenerator::get_fontSizeUsedForBestFit()
{
    return CallOnGenerator<int32_t>(kGetFontSizeUsedForBestFit, this);
}

// Names given here are what scripts see. A member added to one of the structs stays unknown to the
// runtime until it has a line here.
void RegisterTextGenerator(script_runtime::ImageBuilder& image)
{
    // Methods and fields have separate attribute flags, hence a private constant for each.
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint16_t kPrivateField = kFieldAttributePrivate;
    constexpr uint16_t kStatic = kFieldAttributePublic | kFieldAttributeStatic;
    image.Enum<TextAnchor>("OxlenEngine", "TextAnchor");
    // simpleVertex is backed by a global because a struct cannot define an inline static member of
    // its own type while it is still incomplete.
    image.ValueType<UIVertex>("OxlenEngine", "UIVertex")
        .Field<&UIVertex::position>("position")
        .Field<&UIVertex::normal>("normal")
        .Field<&UIVertex::color>("color")
        .Field<&UIVertex::uv0>("uv0")
        .Field<&UIVertex::uv1>("uv1")
        .Field<&UIVertex::tangent>("tangent")
        .StaticField("s_DefaultColor", &UIVertex::s_DefaultColor, kPrivateField | kFieldAttributeStatic)
        .StaticField("s_DefaultTangent", &UIVertex::s_DefaultTangent, kPrivateField | kFieldAttributeStatic)
        .StaticField("simpleVertex", &g_SimpleVertex, kStatic);
    image.ValueType<UICharInfo>("OxlenEngine", "UICharInfo")
        .Field<&UICharInfo::cursorPos>("cursorPos")
        .Field<&UICharInfo::charWidth>("charWidth");
    image.ValueType<UILineInfo>("OxlenEngine", "UILineInfo")
        .Field<&UILineInfo::startCharIdx>("startCharIdx")
        .Field<&UILineInfo::height>("height");
    image.ValueType<TextGenerationSettings>("OxlenEngine", "TextGenerationSettings")
        .Field<&TextGenerationSettings::font>("font")
        .Field<&TextGenerationSettings::color>("color")
        .Field<&TextGenerationSettings::fontSize>("fontSize")
        .Field<&TextGenerationSettings::lineSpacing>("lineSpacing")
        .Field<&TextGenerationSettings::richText>("richText")
        .Field<&TextGenerationSettings::scaleFactor>("scaleFactor")
        .Field<&TextGenerationSettings::fontStyle>("fontStyle")
        .Field<&TextGenerationSettings::anchor>("anchor")
        .Field<&TextGenerationSettings::bestFit>("bestFit")
        .Field<&TextGenerationSettings::bestFitMinSize>("bestFitMinSize")
        .Field<&TextGenerationSettings::bestFitMaxSize>("bestFitMaxSize")
        .Field<&TextGenerationSettings::computeBounds>("computeBounds")
        .Field<&TextGenerationSettings::verticalMode>("verticalMode")
        .Field<&TextGenerationSettings::horizontalMode>("horizontalMode")
        .Field<&TextGenerationSettings::extents>("extents")
        .Field<&TextGenerationSettings::pivot>("pivot")
        .Field<&TextGenerationSettings::allowOutOfBounds>("allowOutOfBounds")
        .Method<&TextGenerationSettings::Equals>("Equals")
        .Method<&TextGenerationSettings::CompareColors>("CompareColors", kPrivate)
        .Method<&TextGenerationSettings::CompareVector2>("CompareVector2", kPrivate);
    // Finalize is registered as virtual because it overrides the runtime's base finalizer. The two
    // Construct functions become overloads of the script constructor, without and with a capacity.
    image
        .Class<TextGenerator, ScriptingObject>("OxlenEngine", "TextGenerator",
                                               kTypeAttributePublic | kTypeAttributeSealed)
        .Field<&TextGenerator::m_Ptr>("m_Ptr", kPrivateField)
        .Field<&TextGenerator::lastText>("lastText", kPrivateField)
        .Field<&TextGenerator::lastSettings>("lastSettings", kPrivateField)
        .Field<&TextGenerator::hasGenerated>("hasGenerated", kPrivateField)
        .Field<&TextGenerator::lastValid>("lastValid", kPrivateField)
        .Field<&TextGenerator::m_Vertices>("m_Vertices", kPrivateField)
        .Field<&TextGenerator::m_Characters>("m_Characters", kPrivateField)
        .Field<&TextGenerator::m_Lines>("m_Lines", kPrivateField)
        .Field<&TextGenerator::verticesCached>("verticesCached", kPrivateField)
        .Field<&TextGenerator::charactersCached>("charactersCached", kPrivateField)
        .Field<&TextGenerator::linesCached>("linesCached", kPrivateField)
        .Constructor<&TextGenerator::Construct>()
        .Constructor<&TextGenerator::ConstructWithCapacity>()
        .Method<&TextGenerator::Dispose>("Dispose")
        .Method<&TextGenerator::Finalize>("Finalize", kPrivate | kMethodAttributeVirtual)
        .Method<&TextGenerator::Invalidate>("Invalidate")
        .Method<&TextGenerator::Populate>("Populate")
        .Method<&TextGenerator::PopulateAlways>("PopulateAlways", kPrivate)
        .Method<&TextGenerator::ValidateSettings>("ValidateSettings", kPrivate)
        .Method<&TextGenerator::PreferredWidth>("PreferredWidth")
        .Method<&TextGenerator::PreferredHeight>("PreferredHeight")
        .Method<&TextGenerator::get_rectExtents>("get_rectExtents")
        .Method<&TextGenerator::get_visibleCharacterCount>("get_visibleCharacterCount")
        .Method<&TextGenerator::get_vertices>("get_vertices")
        .Method<&TextGenerator::get_characters>("get_characters")
        .Method<&TextGenerator::get_lines>("get_lines")
        .Method<&TextGenerator::GetVertices>("GetVertices")
        .Method<&TextGenerator::GetCharacters>("GetCharacters")
        .Method<&TextGenerator::GetLines>("GetLines")
        .Method<&TextGenerator::Init>("Init", kPrivate)
        .Method<&TextGenerator::Dispose_cpp>("Dispose_cpp", kPrivate)
        .Method<&TextGenerator::INTERNAL_CALL_Populate_Internal_cpp>("INTERNAL_CALL_Populate_Internal_cpp",
                                                                     kPrivate)
        .Method<&TextGenerator::INTERNAL_get_rectExtents>("INTERNAL_get_rectExtents", kPrivate)
        .Method<&TextGenerator::get_vertexCount>("get_vertexCount")
        .Method<&TextGenerator::GetVerticesInternal>("GetVerticesInternal", kPrivate)
        .Method<&TextGenerator::GetVerticesArray>("GetVerticesArray")
        .Method<&TextGenerator::get_characterCount>("get_characterCount")
        .Method<&TextGenerator::GetCharactersInternal>("GetCharactersInternal", kPrivate)
        .Method<&TextGenerator::GetCharactersArray>("GetCharactersArray")
        .Method<&TextGenerator::get_lineCount>("get_lineCount")
        .Method<&TextGenerator::GetLinesInternal>("GetLinesInternal", kPrivate)
        .Method<&TextGenerator::GetLinesArray>("GetLinesArray")
        .Method<&TextGenerator::get_fontSizeUsedForBestFit>("get_fontSizeUsedForBestFit");
}
} // namespace OxlenEngine
