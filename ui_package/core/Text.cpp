/*
 * Turns a string and its font settings into canvas quads and registers the class with the script
 * runtime. Setters and font texture rebuilds only mark the graphic dirty or drop a cached layout;
 * the later call to OnPopulateMesh builds the settings, runs the display generator and writes
 * scaled quads. Preferred sizes go through the same settings but use a second generator, so
 * measuring leaves the display result alone. Mesh and measurement both divide by
 * get_pixelsPerUnit, which keeps them in the same canvas units. Tracking with FontUpdateTracker
 * has to follow the enabled state and the current font, as texture rebuilds arrive through it.
 */
#include "ui_package/core/Text.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/materials/Materials.h"
#include "script_api/text/Font.h"
#include "script_api/textures/Textures.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/CanvasUpdateRegistry.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/FontUpdateTracker.h"
#include "ui_package/core/VertexHelper.h"
#include "ui_package/layout/LayoutInterfaces.h"

#include <string>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

// Sizes the scratch array and the tail cut off the generated vertices. The mask 3 and the test k
// == 3 in OnPopulateMesh depend on this being four.
constexpr uint64_t kQuadVertexCount = 4;

// Accepts null, so callers can test a string before they read its length or characters.
bool IsNullOrEmpty(ScriptingString* text)
{
    return text == nullptr || text->length == 0;
}

// Ordinal equality of two strings, as string comparison is.
bool SameText(ScriptingString* a, ScriptingString* b)
{
    // Both strings must be non-null. Comparing the lengths first keeps the character comparison
    // from running past the end of the shorter string.
    return a->length == b->length && std::char_traits<char16_t>::compare(a->Characters(), b->Characters(),
                                                                         static_cast<size_t>(a->length)) == 0;
}
} // namespace

void Text::Construct()
{
    m_FontData = FontData::get_defaultFontData();
    m_Text = script_runtime::NewStringFromUtf8("");
    // One scratch quad is allocated per text and reused for each quad of each mesh build, so
    // OnPopulateMesh allocates no array of its own.
    m_TempVerts = static_cast<ScriptingArrayOf<api::UIVertex>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<api::UIVertex>(), kQuadVertexCount));
    MaskableGraphic::Construct();
    // Set after the base Construct, so a value assigned there cannot replace it.
    useLegacyMeshGeneration = false;
}

// Created on first use and kept from then on. The length of the text at that moment only picks the
// constructor and its capacity; a later, longer text keeps using the same generator.
api::TextGenerator* Text::get_cachedTextGenerator()
{
    if (m_TextCache == nullptr)
    {
        m_TextCache = script_runtime::New<api::TextGenerator>();
        const int32_t length = m_Text == nullptr ? 0 : m_Text->length;
        if (length != 0)
            m_TextCache->ConstructWithCapacity(length);
        else
            m_TextCache->Construct();
    }
    return m_TextCache;
}

// Separate from the display generator because size queries use other extents: a query for the
// preferred width with zero extents would otherwise replace the layout that the mesh is built
// from.
api::TextGenerator* Text::get_cachedTextGeneratorForLayout()
{
    if (m_TextCacheForLayout == nullptr)
    {
        m_TextCacheForLayout = script_runtime::New<api::TextGenerator>();
        m_TextCacheForLayout->Construct();
    }
    return m_TextCacheForLayout;
}

// Tries three sources in order: the texture of the font's material, then the texture of the
// graphic's own material, then the base graphic's texture. The font comes first because the
// generated quads sample its glyph texture.
api::Texture* Text::get_mainTexture()
{
    api::Font* font = get_font();
    if (IsAlive(font))
    {
        api::Material* fontMaterial = font->get_material();
        if (IsAlive(fontMaterial))
        {
            api::Texture* texture = fontMaterial->get_mainTexture();
            if (IsAlive(texture))
                return texture;
        }
    }
    if (IsAlive(m_Material))
        return m_Material->get_mainTexture();
    return Graphic::get_mainTexture();
}

void Text::FontTextureChanged()
{
    // A destroyed text can still be on the tracker's list. It takes itself off here, before any
    // other member is used.
    if (IsDestroyed())
    {
        FontUpdateTracker::UntrackText(this);
        return;
    }
    // Set while OnPopulateMesh runs. Generating text can itself cause a rebuild of the font
    // texture, and reacting to it here would invalidate the generator in the middle of its own
    // use.
    if (m_DisableFontTextureRebuiltCallback)
        return;
    // Comes before the active check, so an inactive text also drops its old layout and does not
    // show outdated glyph coordinates later.
    get_cachedTextGenerator()->Invalidate();
    if (!IsActive())
        return;
    // In the middle of a registry rebuild the geometry is regenerated at once; at other times the
    // text is marked dirty and waits for the next rebuild.
    if (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout())
        UpdateGeometry();
    else
        SetAllDirty();
}

void Text::set_font(api::Font* value)
{
    if (EngineEqual(m_FontData->m_Font, value))
        return;
    // UntrackText receives only the text, so it must run while m_Font still holds the old font.
    // Tracking again after the assignment files the text under the new one.
    FontUpdateTracker::UntrackText(this);
    m_FontData->m_Font = value;
    FontUpdateTracker::TrackText(this);
    SetAllDirty();
}

void Text::set_text(ScriptingString* value)
{
    if (IsNullOrEmpty(value))
    {
        if (IsNullOrEmpty(m_Text))
            return;
        // A null argument is stored as an empty string, so this setter never leaves m_Text null.
        m_Text = script_runtime::NewStringFromUtf8("");
        SetVerticesDirty();
        return;
    }
    // SameText reads both strings, hence the null test first. Setting an equal string leaves mesh
    // and layout untouched even when it is a different object.
    if (m_Text != nullptr && SameText(m_Text, value))
        return;
    m_Text = value;
    SetVerticesDirty();
    SetLayoutDirty();
}

float Text::get_pixelsPerUnit()
{
    api::Canvas* localCanvas = get_canvas();
    if (!IsAlive(localCanvas))
        return 1.0f;
    api::Font* font = get_font();
    if (!IsAlive(font) || font->get_dynamic())
        return localCanvas->get_scaleFactor();
    // Either size at zero or below would give a division by zero or a meaningless ratio, so the
    // scale falls back to 1.
    if (m_FontData->m_FontSize <= 0 || font->get_fontSize() <= 0)
        return 1.0f;
    // A bitmap font made at size 32 and shown at size 16 gives 2 pixels per unit, so a generated x
    // of 40 ends up at 20 in the mesh.
    return static_cast<float>(font->get_fontSize()) / static_cast<float>(m_FontData->m_FontSize);
}

api::TextGenerationSettings Text::GetGenerationSettings(api::Vector2 extents)
{
    // Value initialisation matters here: for a font that is not dynamic, the three size fields are
    // skipped below and stay zero.
    api::TextGenerationSettings settings{};
    settings.extents = extents;
    api::Font* font = get_font();
    if (IsAlive(font) && font->get_dynamic())
    {
        settings.fontSize = m_FontData->m_FontSize;
        settings.bestFitMinSize = m_FontData->m_MinSize;
        settings.bestFitMaxSize = m_FontData->m_MaxSize;
    }
    settings.anchor = m_FontData->m_Alignment;
    // The generator lays out at this scale, and callers divide its results by the same number.
    // Changing one side alone would make the text the wrong size.
    settings.scaleFactor = get_pixelsPerUnit();
    settings.color = m_Color;
    settings.font = font;
    settings.pivot = get_rectTransform()->get_pivot();
    settings.richText = m_FontData->m_RichText;
    settings.lineSpacing = m_FontData->m_LineSpacing;
    settings.fontStyle = m_FontData->m_FontStyle;
    settings.bestFit = m_FontData->m_BestFit;
    settings.computeBounds = false;
    settings.horizontalMode = m_FontData->m_HorizontalOverflow;
    settings.verticalMode = m_FontData->m_VerticalOverflow;
    settings.allowOutOfBounds = false;
    return settings;
}

// The x runs from 0 at the left to 1 at the right, the y from 0 at the bottom to 1 at the top. The
// values are exact floats, which lets OnPopulateMesh compare them with ==.
api::Vector2 Text::GetTextAnchorPivot(api::TextAnchor anchor)
{
    switch (anchor)
    {
    case api::TextAnchor::UpperLeft:
        return {0.0f, 1.0f};
    case api::TextAnchor::UpperCenter:
        return {0.5f, 1.0f};
    case api::TextAnchor::UpperRight:
        return {1.0f, 1.0f};
    case api::TextAnchor::MiddleLeft:
        return {0.0f, 0.5f};
    case api::TextAnchor::MiddleCenter:
        return {0.5f, 0.5f};
    case api::TextAnchor::MiddleRight:
        return {1.0f, 0.5f};
    case api::TextAnchor::LowerLeft:
        return {0.0f, 0.0f};
    case api::TextAnchor::LowerCenter:
        return {0.5f, 0.0f};
    case api::TextAnchor::LowerRight:
        return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

void Text::OnPopulateMesh(VertexHelper* toFill)
{
    if (IsEngineNull(get_font()))
        return;
    // Makes FontTextureChanged ignore rebuilds caused by the generation below. Any return added
    // after this point must clear the flag first, or later rebuilds would be ignored too.
    m_DisableFontTextureRebuiltCallback = true;
    const api::Rect rect = get_rectTransform()->get_rect();
    const api::TextGenerationSettings settings = GetGenerationSettings(rect.get_size());
    get_cachedTextGenerator()->Populate(get_text(), settings);

    const api::Vector2 textAnchorPivot = GetTextAnchorPivot(m_FontData->m_Alignment);
    // Picks one rect corner to align with the pixel grid; centred alignments use the left and top
    // edges. For a rect at (-50, -10) sized 100 by 20, LowerRight gives (50, -10) and MiddleCenter
    // gives (-50, 10).
    const api::Vector2 refPoint{textAnchorPivot.x == 1.0f ? rect.x + rect.width : rect.x,
                                textAnchorPivot.y == 0.0f ? rect.y : rect.y + rect.height};
    const api::Vector2 adjusted = PixelAdjustPoint(refPoint);
    // If the corner at x 10.3 is adjusted to 10, the offset is -0.3. Each vertex moves by that
    // same amount, so glyph spacing is unchanged.
    const api::Vector2 roundingOffset{adjusted.x - refPoint.x, adjusted.y - refPoint.y};
    const bool rounding = api::Vector2::op_Inequality(roundingOffset, api::Vector2{0.0f, 0.0f});

    ScriptingList<api::UIVertex>* verts = get_cachedTextGenerator()->get_vertices();
    const float unitsPerPixel = 1.0f / get_pixelsPerUnit();
    // With 20 generated vertices the count is 16, which makes four quads. The cast keeps the
    // subtraction signed: an empty vertex list gives -4, the loop is skipped and the mesh stays
    // cleared.
    const int32_t vertCount = verts->GetCount() - static_cast<int32_t>(kQuadVertexCount);
    toFill->Clear();
    ScriptingArrayOf<api::UIVertex>& quad = *m_TempVerts;
    for (int32_t i = 0; i < vertCount; ++i)
    {
        // The remainder of i divided by 4: vertex 5 goes to slot 1. The quad is handed over when
        // slot 3 is filled, and the next four vertices overwrite the scratch array.
        const uint64_t k = static_cast<uint64_t>(i) & 3u;
        quad[k] = (*verts)[i];
        quad[k].position.x *= unitsPerPixel;
        quad[k].position.y *= unitsPerPixel;
        quad[k].position.z *= unitsPerPixel;
        // The offset is in canvas units, so it is added after the scaling.
        if (rounding)
        {
            quad[k].position.x += roundingOffset.x;
            quad[k].position.y += roundingOffset.y;
        }
        if (k == 3)
            toFill->AddUIVertexQuad(m_TempVerts);
    }
    m_DisableFontTextureRebuiltCallback = false;
}

void Text::UpdateGeometry()
{
    if (IsAlive(get_font()))
        MaskableGraphic::UpdateGeometry();
}

float Text::get_preferredWidth()
{
    const api::TextGenerationSettings settings = GetGenerationSettings(api::Vector2{0.0f, 0.0f});
    return get_cachedTextGeneratorForLayout()->PreferredWidth(m_Text, settings) / get_pixelsPerUnit();
}

float Text::get_preferredHeight()
{
    // Height depends on where lines wrap, so the current rect width is passed in; the width must
    // therefore be settled before this is asked. With a scale of 2, a generated height of 60 is
    // reported as 30.
    const api::TextGenerationSettings settings =
        GetGenerationSettings(api::Vector2{get_rectTransform()->get_rect().width, 0.0f});
    return get_cachedTextGeneratorForLayout()->PreferredHeight(m_Text, settings) / get_pixelsPerUnit();
}

void Text::OnEnable()
{
    MaskableGraphic::OnEnable();
    // The text is untracked while disabled and may have missed a rebuild of the font texture, so
    // the cached layout cannot be reused.
    get_cachedTextGenerator()->Invalidate();
    FontUpdateTracker::TrackText(this);
}

void Text::OnDisable()
{
    FontUpdateTracker::UntrackText(this);
    MaskableGraphic::OnDisable();
}

void RegisterText(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField =
        script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "SerializeField");
    auto* menu = script_runtime::New<api::ComponentMenuAttribute>();
    menu->ConstructPathOrder(script_runtime::NewStringFromUtf8(Texts::kTextMenu), 10);

    // Marks the generators and the scratch quad as private runtime state that is not serialized,
    // unlike m_FontData and m_Text, which carry the SerializeField attribute.
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;
    using T = Text;
    using BuilderFill = void (T::*)(VertexHelper*);
    auto builder =
        image.Class<T, MaskableGraphic>(kUINamespace, "Text")
            .AttributeObject(menu)
            .Field<&T::m_FontData>("m_FontData", kFieldAttributePrivate)
            .FieldAttribute(serializeField)
            .Field<&T::m_Text>("m_Text", kFieldAttributeFamily)
            .FieldAttribute(serializeField)
            .Field<&T::m_TextCache>("m_TextCache", kRuntime)
            .Field<&T::m_TextCacheForLayout>("m_TextCacheForLayout", kRuntime)
            .Field<&T::m_DisableFontTextureRebuiltCallback>(
                "m_DisableFontTextureRebuiltCallback", kFieldAttributeFamily | kFieldAttributeNotSerialized)
            .Field<&T::m_TempVerts>("m_TempVerts", kRuntime)
            .Constructor<&T::Construct>()
            .Method<&T::get_cachedTextGenerator>("get_cachedTextGenerator")
            .Method<&T::get_cachedTextGeneratorForLayout>("get_cachedTextGeneratorForLayout")
            .Method<&T::get_mainTexture>("get_mainTexture", kVirtual)
            .Method<&T::FontTextureChanged>("FontTextureChanged")
            .Method<&T::get_font>("get_font")
            .Method<&T::set_font>("set_font")
            .Method<&T::get_text>("get_text", kVirtual)
            .Method<&T::set_text>("set_text", kVirtual)
            .Method<&T::get_supportRichText>("get_supportRichText")
            .Method<&T::set_supportRichText>("set_supportRichText")
            .Method<&T::get_resizeTextForBestFit>("get_resizeTextForBestFit")
            .Method<&T::set_resizeTextForBestFit>("set_resizeTextForBestFit")
            .Method<&T::get_resizeTextMinSize>("get_resizeTextMinSize")
            .Method<&T::set_resizeTextMinSize>("set_resizeTextMinSize")
            .Method<&T::get_resizeTextMaxSize>("get_resizeTextMaxSize")
            .Method<&T::set_resizeTextMaxSize>("set_resizeTextMaxSize")
            .Method<&T::get_alignment>("get_alignment")
            .Method<&T::set_alignment>("set_alignment")
            .Method<&T::get_fontSize>("get_fontSize")
            .Method<&T::set_fontSize>("set_fontSize")
            .Method<&T::get_horizontalOverflow>("get_horizontalOverflow")
            .Method<&T::set_horizontalOverflow>("set_horizontalOverflow")
            .Method<&T::get_verticalOverflow>("get_verticalOverflow")
            .Method<&T::set_verticalOverflow>("set_verticalOverflow")
            .Method<&T::get_lineSpacing>("get_lineSpacing")
            .Method<&T::set_lineSpacing>("set_lineSpacing")
            .Method<&T::get_fontStyle>("get_fontStyle")
            .Method<&T::set_fontStyle>("set_fontStyle")
            .Method<&T::get_pixelsPerUnit>("get_pixelsPerUnit")
            .Method<&T::GetGenerationSettings>("GetGenerationSettings")
            .Method<&T::GetTextAnchorPivot>("GetTextAnchorPivot")
            .Method<static_cast<BuilderFill>(&T::OnPopulateMesh)>("OnPopulateMesh", kProtectedVirtual)
            .Method<&T::UpdateGeometry>("UpdateGeometry", kProtectedVirtual)
            .Method<&T::OnEnable>("OnEnable", kProtectedVirtual)
            .Method<&T::OnDisable>("OnDisable", kProtectedVirtual);
    // The layout members, such as get_preferredWidth, are absent from the chain above; the builder
    // is passed on here for the layout interface.
    ImplementLayoutElement(builder);
}
} // namespace UIPackage
