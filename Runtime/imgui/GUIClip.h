#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/memory/MemoryLabels.h"

#include <cstdint>

struct InputEvent;

// One nested clip region of the GUI (a group, scroll view, window or area).
struct GUIClipRecord
{
    // The visible region in GUI (pre-matrix) coordinates, already cut to its parent.
    Rectf physicalRect;
    // The rectangle as pushed, in the parent's content coordinates.
    Rectf screenRect;
    // The scroll offset as pushed, less what was cut off at the parent's left or top edge.
    Vector2f scrollOffset;
    // scrollOffset plus the parent's.
    Vector2f globalScrollOffset;
    // The origin painted content is placed from.
    Vector2f renderOffset;
};

// The clip stack and GUI matrix of the running OnGUI. Every change of the top region rewrites the current
// event's mouse position (and, but for scroll-wheel events, its delta) into the region's local coordinates,
// and while painting (event type 7) sets the graphics device's viewport, projection and GUI clip texture
// matrix so that what is drawn is placed in and cut to the region. Element 0 of the stack is the screen
// record, whose content origin is the screen's (0, 0). Main thread only.
class GUIClipState
{
public:
    static constexpr Rectf kScreenRect{-10000.0f, -10000.0f, 40000.0f, 40000.0f};
    static constexpr Vector2f kScreenScrollOffset{10000.0f, 10000.0f};

    // The pixels per point the painting projection divides sizes by (the GUI state's).
    explicit GUIClipState(const float& pixelsPerPoint);

    // Takes the event's screen mouse position and its previous one (position less delta), resets the matrix
    // to the identity, and makes the screen record the only one.
    void BeginFrame(InputEvent& event);
    // The balance check (not for events of types 11 and 12), the screen record taken off, and the event's
    // screen mouse position and delta given back.
    void EndFrame(InputEvent& event);
    void Push(InputEvent& event, const Rectf& screenRect, Vector2f scrollOffset, Vector2f renderOffset,
              bool resetOffset);
    void Pop(InputEvent& event);
    // Empties the stack without a check (after an exception in OnGUI).
    void Clear() { m_Stack.clear(); }

    // A local point of the top region in screen coordinates, and back; (0, 0) with an empty stack.
    Vector2f Unclip(Vector2f point) const;
    Vector2f Clip(Vector2f point) const;

    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    // A matrix that cannot be inverted is reported and ignored.
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);

    size_t GetCount() const { return m_Stack.size(); }
    const GUIClipRecord& GetTop() const { return m_Stack.back(); }
    // The top region in its own content coordinates.
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    // All bits set while the mouse lies inside the top region, else 0.
    int32_t GetMouseInClip() const { return m_MouseInClip; }

private:
    // Rewrites the event for the top record R and, when painting, sets up the device.
    void Apply(InputEvent& event);
    void SetUpDevice(const GUIClipRecord& record) const;

    dynamic_array<GUIClipRecord> m_Stack{kMemEditorGui};
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePos;
    Vector2f m_AbsolutePrevMousePos;
    Rectf m_VisibleRect;
    int32_t m_MouseInClip = 0;
    const float& m_PixelsPerPoint;
};

// Remembers the rect as the current GUI clip rect and sets the device's "_GUIClipTextureMatrix" so that the
// rect covers texture coordinates 0.0625 to 0.9375 of the GUI clip texture (whose outer ring of texels is
// transparent): s = 0.875 / width (+infinity for a width of 0 or less), the same vertically.
void SetGUIClipRect(const Rectf& rect);
// The rect of the last SetGUIClipRect.
const Rectf& GetGUIClipRect();
// The matrix SetGUIClipRect writes for the rect.
Matrix4x4f MakeGUIClipTextureMatrix(const Rectf& rect);
