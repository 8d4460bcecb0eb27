/*
 * Draws a string over a camera's view and works out the rectangle it covers on the screen. Drawing
 * and measuring both start from LayOut, which settles the font and material and asks the text mesh
 * cache for the mesh, so the component keeps no layout between calls and a changed field counts
 * from the next call on. Pixel-correct text is placed in whole pixels; other text is placed in
 * viewport fractions, with ViewportScale converting font pixels. The two paths have to use the
 * same placement arithmetic, or the reported rectangle drifts away from the drawn text.
 */
#include "Runtime/text/elements/GUIText.h"

#include "Runtime/foundation/containers/UTF16String.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/ValueMetaFlags.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/drawing/MeshDrawing.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/helpers/OrthoMatrices.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/text/fonts/BuiltinFont.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/generator/TextMeshGeneratorCache.h"

#include <cmath>

namespace
{
// A font pixel is this fraction of the viewport when the text is not pixel correct (at pixel scale 1).
constexpr float kViewportUnitsPerFontPixel = 0.05f;
constexpr int16_t kAlignCentre = 1;
constexpr int16_t kAlignRight = 2;

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, so text moving across zero
// keeps an even step.
float RoundToPixel(float value)
{
    return std::floor(value + 0.5f);
}

// The origin stands in when there is no game object or transform.
Vector3f PositionOf(const GUIText& text)
{
    const GameObject* gameObject = text.GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f();
}

// Falls back to 1 rather than 0, because ViewportScale multiplies by this and a zero would
// collapse the text.
Vector3f ScaleOf(const GUIText& text)
{
    const GameObject* gameObject = text.GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    return transform != nullptr ? transform->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
}

Matrix4x4f Translation(float x, float y)
{
    Matrix4x4f matrix;
    matrix.SetTranslation(Vector3f(x, y, 0.0f));
    return matrix;
}

Matrix4x4f Scale(float x, float y)
{
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(x, y, 1.0f));
    return matrix;
}
} // namespace

GUIText::GUIText(MemoryLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}

template <typename TransferFunction> void GUIText::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    // The order of these calls is the order of the stored fields, so moving or inserting one
    // changes the layout that version 3 stands for.
    transfer.Transfer(m_Text, "m_Text", kLayoutMetaFlags);
    transfer.Transfer(m_Anchor, "m_Anchor", kLayoutMetaFlags);
    transfer.Transfer(m_Alignment, "m_Alignment", kLayoutMetaFlags);
    transfer.Transfer(m_PixelOffset, "m_PixelOffset", kCompactValueMetaFlag);
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
}

OXLEN_DEFINE_TRANSFER(GUIText)

void GUIText::Reset()
{
    Super::Reset();
    // The text, font, material, font size, style, colour and rich text flag are not touched here.
    m_Anchor = 0;
    m_PixelCorrect = true;
    m_Alignment = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelOffset = Vector2f();
}

bool GUIText::GetFontAndMaterial(Font*& font, Material*& material)
{
    font = m_Font;
    material = m_Material;
    // The font's own material comes before the built-in one, since it belongs to the font that the
    // glyphs are taken from.
    if (material == nullptr && font != nullptr)
        material = DereferencePPtr<Material>(font->GetDefaultMaterial());
    if (font != nullptr && material != nullptr)
        return true;
    // Reached when either of the two is still missing. A text that has a font but no material
    // therefore also fails if the built-in font cannot be found, and the output parameters then
    // keep whatever was found so far.
    Font* builtin = GetBuiltinFont();
    if (builtin == nullptr)
    {
        LogString("Couldn't load default font!");
        return false;
    }
    Material* builtinMaterial = DereferencePPtr<Material>(builtin->GetDefaultMaterial());
    if (builtinMaterial == nullptr)
    {
        LogString("Couldn't load default font material!");
        return false;
    }
    // Filled in separately, so a material set on the element is kept even when its font has to be
    // replaced.
    if (font == nullptr)
        font = builtin;
    if (material == nullptr)
        material = builtinMaterial;
    return true;
}

GUIText::Layout GUIText::LayOut()
{
    Layout layout;
    // The empty test comes first, so an empty text causes no font lookup and no log line. Callers
    // must test the text pointer of the result: the font and material can be set while it is null.
    if (m_Text.empty() || !GetFontAndMaterial(layout.font, layout.material))
        return layout;
    const UTF16String text(m_Text.c_str(), m_Text.size());
    layout.text = GetGeneratedTextMesh(text.GetCharacters(), text.GetLength(), layout.font, m_Anchor,
                                       m_Alignment, m_RichText, m_PixelCorrect, m_Color, m_FontSize, 0.0f,
                                       m_TabSize, m_LineSpacing, 1.0f, m_FontStyle);
    if (layout.text == nullptr)
        return layout;
    layout.width = layout.text->extents.width;
    layout.height = layout.text->extents.height;
    layout.offset = GetAnchorOffset(*layout.text, Rectf(0.0f, 0.0f, -layout.width, 2.0f * layout.height));
    return layout;
}

float GUIText::AlignedOrigin(const Layout& layout) const
{
    if (m_Alignment == kAlignCentre)
        return layout.offset.x + (m_PixelCorrect ? RoundToPixel(layout.width * 0.5f) : layout.width * 0.5f);
    if (m_Alignment == kAlignRight)
        return layout.offset.x + layout.width;
    return layout.offset.x;
}

// At scale 1 and pixel scale 1 a font pixel is 0.05 of the viewport, so a text 20 font pixels wide
// spans it fully.
Vector2f GUIText::ViewportScale(const Font& font) const
{
    const Vector3f scale = ScaleOf(*this);
    const float pixelScale = font.GetPixelScale();
    return Vector2f(scale.x * pixelScale * kViewportUnitsPerFontPixel,
                    scale.y * pixelScale * -kViewportUnitsPerFontPixel);
}

void GUIText::RenderGUIElement(const Rectf& cameraRect)
{
    const Layout layout = LayOut();
    // The device test has to stay ahead of GetGfxDevice below.
    if (layout.text == nullptr || layout.material == nullptr || !IsGfxDeviceCreated())
        return;
    Mesh* mesh = DereferencePPtr<Mesh>(layout.text->mesh);
    if (mesh == nullptr || mesh->GetVertexCount() == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    // Created before the first matrix is set and alive until the function returns, including the
    // early return for missing shader state.
    DeviceMatrixState savedMatrices(device);
    const float x0 = AlignedOrigin(layout);
    const Vector3f position = PositionOf(*this);
    Matrix4x4f world;
    if (m_PixelCorrect)
    {
        SetupPixelProjection(Rectf(0.0f, 0.0f, cameraRect.width, cameraRect.height), device, true, false);
        // The sum is rounded, not its parts: a position of 0.5 in a view 801 wide with no offset
        // gives 400.5, hence pixel 401.
        const float px = RoundToPixel(position.x * cameraRect.width + m_PixelOffset.x);
        const float py = RoundToPixel(position.y * cameraRect.height + m_PixelOffset.y);
        // The last factor acts on a vertex first: shift by the layout offset, flip y, move to the
        // pixel position. With py 50 and an offset y of 10, a vertex at y 4 becomes -6, then 6,
        // then 56.
        world = Translation(px, py);
        world *= Scale(1.0f, -1.0f);
        world *= Translation(x0, -layout.offset.y);
    }
    else
    {
        Matrix4x4f projection;
        // The projection spans 0 to 1 in both directions, so the transform's position is used as
        // it is; the pixel offset plays no part on this path.
        MakeOrthoFromRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f), projection);
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(Matrix4x4f().SetIdentity());
        const Vector2f unit = ViewportScale(*layout.font);
        world = Translation(position.x + x0 * unit.x, position.y - layout.offset.y * unit.y);
        world *= Scale(unit.x, unit.y);
    }
    device.SetWorldMatrix(world);
    GlobalShaderState* global = GetGlobalShaderState();
    if (global == nullptr)
        return;
    // SetPass has to come right before the draw it prepares; a pass that yields no vertex inputs
    // is skipped and the rest are still drawn.
    for (int32_t pass = 0; pass < layout.material->GetPassCount(); ++pass)
        if (const VertexInputMap* channels = layout.material->SetPass(pass, *global, 0))
            DrawMeshImmediate(*channels, *mesh);
}

// Measures against the whole screen; the rectangle passed in has no influence.
Rectf GUIText::GetScreenRect(const Rectf&)
{
    const Layout layout = LayOut();
    ScreenManager* screen = GetScreenManager();
    if (layout.text == nullptr || screen == nullptr)
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const float screenWidth = static_cast<float>(screen->GetWidth());
    const float screenHeight = static_cast<float>(screen->GetHeight());
    const Vector3f position = PositionOf(*this);
    Rectf rect;
    if (m_PixelCorrect)
    {
        // Uses the plain anchor offset, not AlignedOrigin: alignment moves the text's origin
        // inside the block, not the block's left edge.
        rect.x = layout.offset.x + RoundToPixel(m_PixelOffset.x + screenWidth * position.x);
        rect.y = layout.offset.y + RoundToPixel(screenHeight * position.y + m_PixelOffset.y);
        rect.width = layout.width;
        rect.height = -layout.height;
    }
    else
    {
        const Vector2f unit = ViewportScale(*layout.font);
        rect.x = (position.x + layout.offset.x * unit.x) * screenWidth;
        rect.y = (position.y - layout.offset.y * unit.y) * screenHeight;
        rect.width = layout.width * unit.x * screenWidth;
        rect.height = layout.height * unit.y * screenHeight;
    }
    // The layout runs downward from its top edge, so the height is normally negative here. A y of
    // 60 with a height of -20 becomes y 40 with height 20. A negative y scale on the viewport path
    // already gives a positive height and skips this.
    if (rect.height < 0.0f)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

void RegisterGUITextClass()
{
    RegisterClassOf<GUIText>();
}
