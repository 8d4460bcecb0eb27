#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Color.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/math/Vector4.h"
#include "script_api/text/CharacterInfo.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Font;

// Where a text block sits in its rectangle: row (upper, middle, lower) x 3 + column (left, centre, right).
enum class TextAnchor : int32_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// One vertex of generated text (60 bytes, the engine's record too).
struct UIVertex
{
    Vector3 position;
    Vector3 normal;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
    Vector4 tangent;

    static inline Color32 s_DefaultColor{255, 255, 255, 255};
    static inline Vector4 s_DefaultTangent{1.0f, 0.0f, 0.0f, -1.0f};
};
static_assert(sizeof(UIVertex) == 60);

// UIVertex.simpleVertex: at the origin, facing -z, in the default colour and tangent.
inline UIVertex g_SimpleVertex{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {255, 255, 255, 255},
                               {0.0f, 0.0f},       {0.0f, 0.0f},        {1.0f, 0.0f, 0.0f, -1.0f}};

// A character's cursor position and width.
struct UICharInfo
{
    Vector2 cursorPos;
    float charWidth;
};
static_assert(sizeof(UICharInfo) == 12);

// A line's first character and height.
struct UILineInfo
{
    int32_t startCharIdx;
    int32_t height;
};
static_assert(sizeof(UILineInfo) == 8);

// What a text generation is made with.
struct TextGenerationSettings
{
    Font* font;
    Color color;
    int32_t fontSize;
    float lineSpacing;
    bool richText;
    float scaleFactor;
    FontStyle fontStyle;
    TextAnchor anchor;
    bool bestFit;
    int32_t bestFitMinSize;
    int32_t bestFitMaxSize;
    bool computeBounds;
    int32_t verticalMode;
    int32_t horizontalMode;
    Vector2 extents;
    Vector2 pivot;
    bool allowOutOfBounds;

    // Colours, scale factor, line spacing, extents and pivot approximately; the other fields exactly but
    // allowOutOfBounds, which takes no part; the fonts as engine objects.
    bool Equals(TextGenerationSettings other) const;
    static bool CompareColors(Color left, Color right);
    static bool CompareVector2(Vector2 left, Vector2 right);
};

// Lays a text out in a rectangle through the engine's text generator, keeping the last result: a population
// with the same text and equal settings answers the last result without generating, and each output list is
// copied from the engine once per generation.
struct TextGenerator : ScriptingObject
{
    static constexpr const char* kSizeAndStyleWarning =
        "Font size and style overrides are only supported for dynamic fonts.";
    static constexpr const char* kBestFitWarning = "Best fit is only supported for dynamic fonts.";

    intptr_t m_Ptr;
    ScriptingString* lastText;
    TextGenerationSettings lastSettings;
    bool hasGenerated;
    bool lastValid;
    ScriptingList<UIVertex>* m_Vertices;
    ScriptingList<UICharInfo>* m_Characters;
    ScriptingList<UILineInfo>* m_Lines;
    bool verticesCached;
    bool charactersCached;
    bool linesCached;

    void Construct();
    // Lists for (capacity + 1) x 4 vertices, capacity + 1 characters and 20 lines, then the engine's
    // generator.
    void ConstructWithCapacity(int32_t initialCapacity);
    void Dispose();
    void Finalize();
    void Invalidate();
    bool Populate(ScriptingString* str, TextGenerationSettings settings);
    bool PopulateAlways(ScriptingString* str, TextGenerationSettings settings);
    float PreferredWidth(ScriptingString* str, TextGenerationSettings settings);
    float PreferredHeight(ScriptingString* str, TextGenerationSettings settings);
    Rect get_rectExtents();
    // 0 for no text; else the characters with vertices of their own, at most the text's length.
    int32_t get_visibleCharacterCount();
    ScriptingList<UIVertex>* get_vertices();
    ScriptingList<UICharInfo>* get_characters();
    ScriptingList<UILineInfo>* get_lines();
    void GetVertices(ScriptingList<UIVertex>* vertices);
    void GetCharacters(ScriptingList<UICharInfo>* characters);
    void GetLines(ScriptingList<UILineInfo>* lines);

    // A non-dynamic font takes neither size, style nor best fit: each is dropped with a warning.
    TextGenerationSettings ValidateSettings(TextGenerationSettings settings);

    // Bindings.
    void Init();
    void Dispose_cpp();
    static bool INTERNAL_CALL_Populate_Internal_cpp(TextGenerator* self, ScriptingString* str, Font* font,
                                                    Color& color, int32_t fontSize, float scaleFactor,
                                                    float lineSpacing, FontStyle style, bool richText,
                                                    bool resizeTextForBestFit, int32_t resizeTextMinSize,
                                                    int32_t resizeTextMaxSize, int32_t verticalOverFlow,
                                                    int32_t horizontalOverflow, bool updateBounds,
                                                    TextAnchor anchor, float extentsX, float extentsY,
                                                    float pivotX, float pivotY, bool generateOutOfBounds);
    void INTERNAL_get_rectExtents(Rect& value);
    int32_t get_vertexCount();
    void GetVerticesInternal(ScriptingObject* vertices);
    ScriptingArrayOf<UIVertex>* GetVerticesArray();
    int32_t get_characterCount();
    void GetCharactersInternal(ScriptingObject* characters);
    ScriptingArrayOf<UICharInfo>* GetCharactersArray();
    int32_t get_lineCount();
    void GetLinesInternal(ScriptingObject* lines);
    ScriptingArrayOf<UILineInfo>* GetLinesArray();
    int32_t get_fontSizeUsedForBestFit();
};

void RegisterTextGenerator(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
