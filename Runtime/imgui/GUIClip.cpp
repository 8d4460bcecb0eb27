/*
 * Keeps a stack of nested clip regions and maps the event's mouse between screen and region
 * coordinates. BeginFrame must run first: it stores the absolute mouse positions and the screen
 * record that Push builds on, and EndFrame gives those positions back. A successful Push or Pop
 * ends in Apply, which works out the local mouse, the hit flag and the visible rect from the
 * stored positions, so rounding does not build up over nested changes. On repaint Apply goes on to
 * SetUpDevice, which writes the projection and the clip rect that later drawing depends on.
 */
#include "Runtime/imgui/GUIClip.h"

#include "Runtime/foundation/input/InputEvent.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/rendering/helpers/OrthoMatrices.h"
#include "Runtime/textures/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The matrix applied to the point (x, y, 0, 1) with the perspective divide; (0, 0) when the divisor's
// magnitude is 1e-7 or less.
Vector2f TransformPoint(const Matrix4x4f& matrix, Vector2f point)
{
    // The point's z is 0, so column 2 of the matrix does not enter the sums.
    const float x = matrix.Get(0, 0) * point.x + matrix.Get(0, 1) * point.y + matrix.Get(0, 3);
    const float y = matrix.Get(1, 0) * point.x + matrix.Get(1, 1) * point.y + matrix.Get(1, 3);
    const float w = matrix.Get(3, 0) * point.x + matrix.Get(3, 1) * point.y + matrix.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
        return Vector2f(0.0f, 0.0f);
    return Vector2f(x / w, y / w);
}

Vector2f Subtract(Vector2f a, Vector2f b)
{
    return Vector2f(a.x - b.x, a.y - b.y);
}

Vector2f Add(Vector2f a, Vector2f b)
{
    return Vector2f(a.x + b.x, a.y + b.y);
}

Vector2f MousePosition(const InputEvent& event)
{
    return Vector2f(event.mousePositionX, event.mousePositionY);
}

void SetMouse(InputEvent& event, Vector2f position)
{
    event.mousePositionX = position.x;
    event.mousePositionY = position.y;
}

// Left and top edges inside, right and bottom edges outside.
bool RectContains(const Rectf& rect, Vector2f point)
{
    // A point on the shared edge of two adjoining rects belongs to just one of them, and an empty
    // rect contains no point.
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

// The size of the active render texture, else of the screen; (0, 0) without either.
void TargetSize(int32_t& width, int32_t& height)
{
    width = 0;
    height = 0;
    if (RenderTexture* active = RenderTexture::GetActive())
    {
        width = active->GetWidth();
        height = active->GetHeight();
    }
    else if (ScreenManager* screen = GetScreenManager())
    {
        width = screen->GetWidth();
        height = screen->GetHeight();
    }
}

constexpr int32_t kScrollWheelEvent = 6;
constexpr int32_t kRepaintEvent = 7;
constexpr int32_t kIgnoreEvent = 11;
constexpr int32_t kUsedEvent = 12;

Rectf g_CurrentGUIClipRect;
} // namespace

// The float is held by reference: it must outlive this object, and a change to it takes effect at
// the next repaint.
GUIClipState::GUIClipState(const float& pixelsPerPoint) : m_PixelsPerPoint(pixelsPerPoint)
{
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
}

void GUIClipState::BeginFrame(InputEvent& event)
{
    // Both positions must be read before Apply overwrites the event's mouse fields. A mouse at 300
    // with a delta of 10 stores 300 and 290.
    m_AbsoluteMousePos = MousePosition(event);
    m_AbsolutePrevMousePos = Subtract(m_AbsoluteMousePos, Vector2f(event.deltaX, event.deltaY));
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    m_Stack.clear();
    GUIClipRecord screen;
    // The rect's origin of -10000 and the scroll offset of 10000 cancel, so a mouse at 300 stays
    // at 300 - 10000 + 10000 = 300.
    screen.physicalRect = kScreenRect;
    screen.screenRect = kScreenRect;
    screen.scrollOffset = kScreenScrollOffset;
    m_Stack.push_back(screen);
    Apply(event);
}

void GUIClipState::EndFrame(InputEvent& event)
{
    if (event.type != kIgnoreEvent && event.type != kUsedEvent)
    {
        // Surplus records are reported but not unwound here; one comes off below and the next
        // BeginFrame clears the rest.
        if (m_Stack.size() >= 2)
            ErrorString("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are "
                        "balanced)");
        else if (m_Stack.empty())
        {
            ErrorString("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are "
                        "balanced)");
            return;
        }
    }
    if (!m_Stack.empty())
        m_Stack.pop_back();
    SetMouse(event, m_AbsoluteMousePos);
    const Vector2f delta = Subtract(m_AbsoluteMousePos, m_AbsolutePrevMousePos);
    event.deltaX = delta.x;
    event.deltaY = delta.y;
}

void GUIClipState::Push(InputEvent& event, const Rectf& screenRect, Vector2f scrollOffset,
                        Vector2f renderOffset, bool resetOffset)
{
    if (m_Stack.empty())
    {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClipRecord& parent = m_Stack.back();
    const Rectf& outer = parent.physicalRect;
    // The right and bottom edges are taken before the cuts below, so moving the left or top edge
    // inwards shortens the rect instead of shifting it.
    float left = outer.x + parent.scrollOffset.x + screenRect.x;
    float top = outer.y + parent.scrollOffset.y + screenRect.y;
    float right = left + screenRect.width;
    float bottom = top + screenRect.height;
    if (left < outer.x)
    {
        // The offset takes up the part cut off, so the content does not slide. With the parent at
        // 100, no scrolling, a pushed x of -20 and a width of 50, left is 80 and right 130; the
        // offset becomes -20, left becomes 100, and the visible part starts at local x 20.
        scrollOffset.x += left - outer.x;
        left = outer.x;
    }
    if (top < outer.y)
    {
        scrollOffset.y += top - outer.y;
        top = outer.y;
    }
    // A rect wholly outside the parent ends up with a width or height of 0, not a negative one.
    right = std::max(std::min(right, outer.x + outer.width), left);
    bottom = std::max(std::min(bottom, outer.y + outer.height), top);

    GUIClipRecord record;
    record.physicalRect = Rectf(left, top, right - left, bottom - top);
    record.screenRect = screenRect;
    record.scrollOffset = scrollOffset;
    record.globalScrollOffset = Add(scrollOffset, parent.globalScrollOffset);
    // A reset starts the paint origin from this region's own position and scroll; otherwise the
    // offsets add up from parent to child.
    record.renderOffset =
        resetOffset ? Vector2f(scrollOffset.x + left + renderOffset.x, scrollOffset.y + top + renderOffset.y)
                    : Add(parent.renderOffset, renderOffset);
    // The references parent and outer point into the stack, whose storage may move here, so they
    // must not be read after this.
    m_Stack.push_back(record);
    Apply(event);
}

void GUIClipState::Pop(InputEvent& event)
{
    // The screen record cannot be popped here, which also leaves Apply a record to read.
    if (m_Stack.size() <= 1)
    {
        ErrorString("Invalid GUIClip stack popping");
        return;
    }
    m_Stack.pop_back();
    Apply(event);
}

Vector2f GUIClipState::Unclip(Vector2f point) const
{
    if (m_Stack.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipRecord& top = m_Stack.back();
    return Add(Add(TransformPoint(m_Matrix, point), top.scrollOffset),
               Vector2f(top.physicalRect.x, top.physicalRect.y));
}

Vector2f GUIClipState::Clip(Vector2f point) const
{
    if (m_Stack.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipRecord& top = m_Stack.back();
    // The inverse matrix comes first because the record holds pre-matrix values. With the
    // identity, a region at 100 and a scroll offset of -20, screen x 130 gives 130 + 20 - 100 =
    // 50.
    return Subtract(Subtract(TransformPoint(m_InverseMatrix, point), top.scrollOffset),
                    Vector2f(top.physicalRect.x, top.physicalRect.y));
}

void GUIClipState::SetMatrix(InputEvent& event, const Matrix4x4f& matrix)
{
    // Inverting into a local keeps m_Matrix and m_InverseMatrix a matching pair when the inversion
    // fails.
    Matrix4x4f inverse;
    if (!InvertMatrixGeneral(matrix, inverse))
    {
        ErrorString(
            "Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you "
            "scale by 0 on Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Stack.empty())
        Apply(event);
}

void GUIClipState::Apply(InputEvent& event)
{
    // The stack must not be empty here; each caller makes sure of that.
    const GUIClipRecord& record = m_Stack.back();
    const Vector2f localMouse = Clip(m_AbsoluteMousePos);
    SetMouse(event, localMouse);
    // physicalRect is in pre-matrix coordinates, so the test takes the mouse through the inverse
    // matrix only, without the region's offsets.
    m_MouseInClip =
        RectContains(record.physicalRect, TransformPoint(m_InverseMatrix, m_AbsoluteMousePos)) ? -1 : 0;
    if (event.type != kScrollWheelEvent)
    {
        // The region's offsets cancel in the difference, so only the matrix alters the delta:
        // under a scale of 2 a move of 10 becomes 5.
        const Vector2f delta = Subtract(localMouse, Clip(m_AbsolutePrevMousePos));
        event.deltaX = delta.x;
        event.deltaY = delta.y;
    }
    m_VisibleRect = Rectf(-record.scrollOffset.x, -record.scrollOffset.y, record.physicalRect.width,
                          record.physicalRect.height);
    if (event.type == kRepaintEvent)
        SetUpDevice(record);
}

void GUIClipState::SetUpDevice(const GUIClipRecord& record) const
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    int32_t targetWidth = 0;
    int32_t targetHeight = 0;
    TargetSize(targetWidth, targetHeight);
    // Without a target there is no pixel size to place the region in.
    if (targetWidth > 0 && targetHeight > 0)
    {
        const Rectf& region = record.physicalRect;
        // The viewport stays the whole target, and this scale shrinks the content to the region's
        // share of it. For a 400 wide region at x 200 in an 800 wide target, the scale is 0.5 and
        // the shift 100; with no offsets and one pixel per point, local 0 lands at 100 of 400,
        // which is pixel 200.
        const Vector3f scale(std::max(region.width, 0.0f) / static_cast<float>(targetWidth),
                             std::max(region.height, 0.0f) / static_cast<float>(targetHeight), 1.0f);
        const Vector2f origin =
            TransformPoint(m_Matrix, Subtract(Vector2f(region.x, region.y), record.renderOffset));
        Matrix4x4f placement;
        placement.SetScale(scale);
        placement.Get(0, 3) = scale.x * origin.x;
        placement.Get(1, 3) = scale.y * origin.y;

        device.SetViewport(RectInt{0, 0, targetWidth, targetHeight});
        const Vector2f scrolled =
            TransformPoint(m_Matrix, Vector2f(-record.scrollOffset.x, -record.scrollOffset.y));
        const float left = scale.x * scrolled.x;
        const float top = scale.y * scrolled.y;
        Matrix4x4f projection;
        // The larger y is passed as the bottom, so y grows downwards as in GUI coordinates.
        projection.SetOrthographic(left, left + region.width / m_PixelsPerPoint,
                                   top + region.height / m_PixelsPerPoint, top, -1.0f, 100.0f);
        projection *= placement;
        projection *= m_Matrix;
        ApplyHalfTexelOffset(device, false, projection);
        device.SetProjectionMatrix(projection);
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetViewMatrix(identity);
    }
    SetGUIClipRect(m_VisibleRect);
}

Matrix4x4f MakeGUIClipTextureMatrix(const Rectf& rect)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // For x 100 and width 200 the scale is 0.004375 and the shift -0.375, so 100 maps to 0.0625
    // and 300 to 0.9375.
    const float scaleX = rect.width > 0.0f ? 0.875f / rect.width : kInfinity;
    const float scaleY = rect.height > 0.0f ? 0.875f / rect.height : kInfinity;
    Matrix4x4f matrix;
    matrix.Get(0, 0) = scaleX;
    matrix.Get(0, 3) = 0.0625f - rect.x * scaleX;
    matrix.Get(1, 1) = scaleY;
    matrix.Get(1, 3) = 0.0625f - rect.y * scaleY;
    matrix.Get(2, 3) = 1.0f;
    matrix.Get(3, 3) = 1.0f;
    return matrix;
}

void SetGUIClipRect(const Rectf& rect)
{
    // The rect is remembered even without a device, so GetGUIClipRect still answers.
    g_CurrentGUIClipRect = rect;
    if (IsGfxDeviceCreated())
        GetGfxDevice().builtinValues.matrices[kBuiltinMatrixGUIClipTexture] = MakeGUIClipTextureMatrix(rect);
}

// The reference is to the shared rect, so its value changes with the next SetGUIClipRect; copy it
// to restore it later.
const Rectf& GetGUIClipRect()
{
    return g_CurrentGUIClipRect;
}
