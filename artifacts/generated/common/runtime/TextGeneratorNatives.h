#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/text/generator/UIVertex.h"
#include "script_api/text/TextGenerator.h"

#include <cstdint>

class Font;

// The natives of OxlenEngine.TextGenerator. Each keeps the results of the generator's last population in a
// record the script object points at; a null generator or one without a record raises
// System.NullReferenceException "GetRef".
namespace text_generator_natives
{
// The results of the last population.
struct TextGeneratorResults
{
    dynamic_array<UIVertex> vertices{kMemFont};
    dynamic_array<OxlenEngine::UICharInfo> characters{kMemFont};
    dynamic_array<OxlenEngine::UILineInfo> lines{kMemFont};
    bool valid = false;
    float extentsWidth = 0.0f;
    float extentsHeight = 0.0f;
    int32_t vertexCount = 0;
    int32_t fontSizeUsedForBestFit = 0;
};

// What one population asks for, in the binding's order after the text and the font.
struct PopulationSettings
{
    ColorRGBA32 color;
    int32_t fontSize = 0;
    float scaleFactor = 1.0f;
    float lineSpacing = 1.0f;
    int32_t fontStyle = 0;
    bool richText = false;
    bool bestFit = false;
    int32_t minSize = 0;
    int32_t maxSize = 0;
    int32_t verticalOverflow = 0;
    int32_t horizontalOverflow = 0;
    bool updateBounds = false;
    int32_t anchor = 0;
    float width = 0.0f;
    float height = 0.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    bool generateOutOfBounds = false;
};

// Lays the text out in the font by the settings (best fit searching the largest size that fits) and stores
// the placed vertices, characters and lines; the results of a null font are kept and marked invalid.
bool Populate(TextGeneratorResults& results, const char16_t* text, int32_t length, ::Font* font,
              const PopulationSettings& settings);

void Init(ScriptingObject* self);
void Dispose(ScriptingObject* self);
bool PopulateInternal(ScriptingObject* self, BindingString text, ScriptingObject* font,
                      const ColorRGBA* color, int32_t fontSize, float scaleFactor, float lineSpacing,
                      int32_t fontStyle, bool richText, bool bestFit, int32_t minSize, int32_t maxSize,
                      int32_t verticalOverflow, int32_t horizontalOverflow, bool updateBounds, int32_t anchor,
                      float width, float height, float pivotX, float pivotY, bool generateOutOfBounds);
void GetRectExtents(ScriptingObject* self, Rectf* extents);
int32_t GetVertexCount(ScriptingObject* self);
void GetVerticesInternal(ScriptingObject* self, ScriptingObject* list);
ScriptingArray* GetVerticesArray(ScriptingObject* self);
int32_t GetCharacterCount(ScriptingObject* self);
void GetCharactersInternal(ScriptingObject* self, ScriptingObject* list);
ScriptingArray* GetCharactersArray(ScriptingObject* self);
int32_t GetLineCount(ScriptingObject* self);
void GetLinesInternal(ScriptingObject* self, ScriptingObject* list);
ScriptingArray* GetLinesArray(ScriptingObject* self);
int32_t GetFontSizeUsedForBestFit(ScriptingObject* self);
} // namespace text_generator_natives
