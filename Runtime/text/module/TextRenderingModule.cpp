/*
 * Bridges the engine's text interface to the text library: fonts arrive as instance IDs, are
 * resolved here, and the work goes on to the free functions and font objects. Creation publishes
 * one module object and hooks the cache's purge and clear into the frame loop and scene loading;
 * destruction undoes these steps and empties the cache. The cached meshes are held outside the
 * module object, so freeing it does not free them.
 */
#include "Runtime/text/module/TextRenderingModule.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/generator/TextMeshGeneratorCache.h"

namespace
{
// The interface over the text library's cache and fonts; it holds nothing of its own.
class TextRenderingModule : public ITextRendering
{
public:
    GeneratedTextMesh* GetGeneratedTextMesh(const char16_t* text, int32_t length, int32_t font,
                                            int32_t anchor, int32_t alignment, bool richText,
                                            bool pixelCorrect, ColorRGBA32 color, int32_t fontSize,
                                            float wrapWidth, float tabSize, float lineSpacing, float scale,
                                            int32_t fontStyle) override
    {
        // An ID that resolves to no font passes null on, which the cache takes as the built-in
        // font.
        return ::GetGeneratedTextMesh(text, length, DereferencePPtr<Font>(font), anchor, alignment, richText,
                                      pixelCorrect, color, fontSize, wrapWidth, tabSize, lineSpacing, scale,
                                      fontStyle);
    }
    Vector2f GetCursorPosition(const GeneratedTextMesh& entry, const Rectf& rect, int32_t index) override
    {
        // The leading :: reaches the free function; without it the name would find this method,
        // which would call itself without end.
        return ::GetCursorPosition(entry, rect, index);
    }
    int32_t GetCursorIndexAtPosition(const GeneratedTextMesh& entry, const Rectf& rect,
                                     const Vector2f& point) override
    {
        return ::GetCursorIndexAtPosition(entry, rect, point);
    }
    void ClearTextMeshCache() override { ::ClearTextMeshCache(); }
    int32_t CountCharactersWithinWidth(int32_t font, const char16_t* text, int32_t length, int32_t size,
                                       int32_t style, float width) override
    {
        Font* resolved = DereferencePPtr<Font>(font);
        // An unresolved font gives -1, the same answer as a character without an advance, so
        // callers cannot tell the two apart.
        return resolved != nullptr ? ::CountCharactersWithinWidth(*resolved, text, length, size, style, width)
                                   : -1;
    }

    Rectf GetExtents(const GeneratedTextMesh& entry) override { return entry.extents; }
    int32_t GetMesh(const GeneratedTextMesh& entry) override { return entry.mesh; }
    Vector2f GetAnchorOffset(const GeneratedTextMesh& entry, const Rectf& rect) override
    {
        return ::GetAnchorOffset(entry, rect);
    }
    float GetFontLineSpacing(int32_t font) override
    {
        const Font* resolved = DereferencePPtr<Font>(font);
        return resolved != nullptr ? resolved->GetLineSpacing() : 0.0f;
    }
    int32_t GetFontSize(int32_t font) override
    {
        const Font* resolved = DereferencePPtr<Font>(font);
        return resolved != nullptr ? resolved->GetFontSize() : 0;
    }
    int32_t GetFontTexture(int32_t font) override
    {
        const Font* resolved = DereferencePPtr<Font>(font);
        return resolved != nullptr ? resolved->GetTexture() : 0;
    }
};

// Owned here from creation to destruction; the published interface pointer is this same object.
TextRenderingModule* gModule = nullptr;

// Fills the first of the three registration slots, the one for work before the modules exist.
void NoWorkBeforeModuleCreation() {}
} // namespace

int32_t CountCharactersWithinWidth(Font& font, const char16_t* text, int32_t length, int32_t size,
                                   int32_t style, float width)
{
    font.RequestCharactersInTexture(text, length, 0, 0, RichTextTags(kMemFont));
    float total = 0.0f;
    for (int32_t i = 0; i < length; ++i)
    {
        const float advance = font.GetCharacterWidth(text[i], size, style);
        // A zero advance gives up on the whole text, even if earlier characters fitted.
        if (advance == 0.0f)
            return -1;
        total += advance;
        // With advances of 10 and a width of 25 the totals run 10, 20, 30, so the third character
        // (index 2) returns 2; a width of 30 still lets it fit.
        if (total > width)
            return i;
    }
    // Reached when nothing overflowed; a negative length skips the loop and counts as 0.
    return length < 0 ? 0 : length;
}

void RegisterTextRenderingModule()
{
    RegisterEngineModule(
        {&NoWorkBeforeModuleCreation, &CreateTextRenderingModule, &DestroyTextRenderingModule});
}

void UnregisterTextRenderingModule()
{
    // Names the same three functions as the registration, so the two lists must change together.
    UnregisterEngineModule(
        {&NoWorkBeforeModuleCreation, &CreateTextRenderingModule, &DestroyTextRenderingModule});
}

void CreateTextRenderingModule()
{
    gModule = OXLEN_NEW(TextRenderingModule, kMemFont);
    SetTextRenderingModule(gModule);
    GetModuleHooks().Set(kHookTextGeneratorCleanup, &PurgeUnusedTextMeshes);
    GetGlobalCallbacks().Register(kAfterSceneLoadCallbacks, &ClearTextMeshCache);
}

void DestroyTextRenderingModule()
{
    OXLEN_DELETE(gModule, kMemFont);
    gModule = nullptr;
    SetTextRenderingModule(nullptr);
    GetModuleHooks().Clear(kHookTextGeneratorCleanup, &PurgeUnusedTextMeshes);
    GetGlobalCallbacks().Unregister(kAfterSceneLoadCallbacks, &ClearTextMeshCache);
    ClearTextMeshCache();
}
