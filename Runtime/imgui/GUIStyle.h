#pragma once
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/imgui/GUIReferencedClasses.h"
#include "Runtime/imgui/GUIStyleState.h"
#include "Runtime/imgui/RectOffset.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"

#include <cstdint>

class GUIState;
class MonoBehaviour;
class TypeTreeBuildTransfer;
struct GUIContent;
struct GeneratedTextMesh;

// Where content goes beside an image (m_ImagePosition).
enum GUIImagePosition : int32_t
{
    kGUIImageLeft = 0,
    kGUIImageAbove = 1,
    kGUIImageOnly = 2,
    kGUITextOnly = 3,
};

// What text does at the content's edge (m_TextClipping).
enum GUITextClipping : int32_t
{
    kGUITextOverflow = 0,
    kGUITextClip = 1,
};

// How one kind of control looks: a background and text colour per interaction state, its edges, font and
// text settings, where image and text sit, and fixed or stretchable sizes. A copy copies every field, the
// clip offset included.
class GUIStyle
{
public:
    static const char* GetTypeString() { return "GUIStyle"; }
    // The stored order differs from the declaration order: the font's size and style come right after the
    // font, the clip offset is not stored, and there is alignment after the name, after the two text flags
    // and at the end.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // The state whose background and text colour are drawn. A state takes part only when its background
    // resolves: hover while hovered, focused (else hover) with keyboard focus, active while hovered and
    // pressed; a disabled GUI or a state that does not take part gives normal. The on states likewise,
    // falling back to onNormal, and to normal when onNormal does not take part either.
    const GUIStyleState& ChooseState(const GUIState& state, bool isHover, bool isActive, bool on,
                                     bool hasKeyboardFocus) const;
    // Draws background and content in the rect (the fixed sizes replacing its own, its edges rounded to
    // whole pixels), unless it lies wholly above or below the visible rect; hover counts only while the GUI
    // allows hovering.
    void Draw(GUIState& state, const Rectf& rect, const GUIContent& content, bool isHover, bool isActive,
              bool on, bool hasKeyboardFocus) const;
    // Draw with the flags of the control: hover while the mouse is over the rect inside the clip region and
    // no other control owns the mouse (which marks the mouse used), active while it owns the mouse over the
    // rect, keyboard focus while it is the keyboard control; the enabled GUI only. Records the content's
    // tooltip for the mouse and the keyboard.
    void DrawForControl(GUIState& state, const Rectf& rect, const GUIContent& content, int32_t controlID,
                        bool on) const;
    // A one-unit cursor of the line height at the index, in the cursor colour x the GUI colour; nothing
    // while the GUI is disabled.
    void DrawCursor(GUIState& state, const Rectf& rect, const GUIContent& content, int32_t position,
                    const ColorRGBA& cursorColor) const;
    // Background, then with keyboard focus the composition underline and cursor or the cursor and selection,
    // then the content.
    void DrawWithTextSelection(GUIState& state, const Rectf& rect, const GUIContent& content, bool isHover,
                               bool isActive, bool on, bool hasKeyboardFocus, bool drawSelectionAsComposition,
                               int32_t firstSelectedCharacter, int32_t lastSelectedCharacter,
                               const ColorRGBA& cursorColor, const ColorRGBA& selectionColor) const;

    // Places image and text in the content rect by image position and alignment, shifted by the content
    // offset, on whole pixels; the image is scaled down (never up) to fit. Rects not placed are (0, 0, 0, 0).
    void LayoutContent(const Rectf& contentRect, Vector2f imageSize, Vector2f textSize, Rectf& imageRect,
                       Rectf& textRect, Vector2f& contentSize) const;

    // Measuring through the text library's generator; a missing font, texture or text library measures as
    // empty. Sizes include the padding; fixed sizes win.
    Vector2f CalcSize(const GUIContent& content) const;
    float CalcHeight(const GUIContent& content, float width) const;
    // Leaves both unchanged without the text library.
    void CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const;
    // The font's line spacing, scaled to the style's font size (at most 500) when it has one; 0 without a
    // font.
    float GetLineHeight() const;
    Vector2f GetCursorPixelPosition(const Rectf& rect, const GUIContent& content, int32_t index) const;
    int32_t GetCursorStringIndex(const Rectf& rect, const GUIContent& content, Vector2f point) const;
    // The cached generator of the content's text in the rect with the style's text settings and the colour;
    // null without the text library, and for an image-only style that wraps.
    GeneratedTextMesh* GetTextGenerator(const Rectf& rect, const GUIContent& content,
                                        const ColorRGBA& color) const;
    // The colour text is measured with: the GUI's colour and content colour times the normal state's text
    // colour, alpha halved while the GUI is disabled.
    ColorRGBA GetMeasuringColor() const;
    // The instance ID of the style's font when it resolves, else of the default GUI font, else of the
    // built-in one; 0 when none resolves.
    int32_t GetFont() const;

    EngineString m_Name;
    GUIStyleState m_Normal;
    GUIStyleState m_Hover;
    GUIStyleState m_Active;
    GUIStyleState m_Focused;
    GUIStyleState m_OnNormal;
    GUIStyleState m_OnHover;
    GUIStyleState m_OnActive;
    GUIStyleState m_OnFocused;
    RectOffset m_Border;
    RectOffset m_Margin;
    RectOffset m_Padding;
    RectOffset m_Overflow;
    PPtr<GUIFontStandIn> m_Font;
    // 0..8: upper left, upper centre, upper right, middle left, ... lower right.
    int32_t m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    int32_t m_TextClipping = kGUITextOverflow;
    int32_t m_ImagePosition = kGUIImageLeft;
    Vector2f m_ContentOffset;
    Vector2f m_ClipOffset;
    // 0: none.
    float m_FixedWidth = 0.0f;
    float m_FixedHeight = 0.0f;
    // 0: the font's own size.
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;
};

// The script's default GUI font (an instance ID, 0 for none).
void SetDefaultGUIFont(int32_t font);
// The built-in resource "Arial.ttf", looked up until found ("Couldn't load default font or font material!"
// each time it is not); 0 then.
int32_t GetBuiltinGUIFont();
// Entry 0: the built-in skin "GameSkin/GameSkin.guiskin" (a script behaviour), looked up, after its built-in
// script "GUISkin", while it does not resolve; null for an entry that does not resolve.
MonoBehaviour* GetDefaultGUISkin(int32_t index);

// The share of the free space that goes before the content, horizontally (x) and vertically (y), for an
// alignment: (a mod 3) / 2 and (a div 3) / 2 for 0..8, 0 for any other value.
Vector2f GetGUIAlignmentFactors(int32_t alignment);

// The style's name: a string whose characters' array node carries meta flag 1 in a type tree.
template <class TransferFunction> void TransferGUIStyleName(EngineString& name, TransferFunction& transfer)
{
    transfer.Transfer(name, "m_Name");
}
void TransferGUIStyleName(EngineString& name, TypeTreeBuildTransfer& transfer);

template <class TransferFunction> void GUIStyle::Transfer(TransferFunction& transfer)
{
    TransferGUIStyleName(m_Name, transfer);
    transfer.Align();
    transfer.Transfer(m_Normal, "m_Normal");
    transfer.Transfer(m_Hover, "m_Hover");
    transfer.Transfer(m_Active, "m_Active");
    transfer.Transfer(m_Focused, "m_Focused");
    transfer.Transfer(m_OnNormal, "m_OnNormal");
    transfer.Transfer(m_OnHover, "m_OnHover");
    transfer.Transfer(m_OnActive, "m_OnActive");
    transfer.Transfer(m_OnFocused, "m_OnFocused");
    transfer.Transfer(m_Border, "m_Border");
    transfer.Transfer(m_Margin, "m_Margin");
    transfer.Transfer(m_Padding, "m_Padding");
    transfer.Transfer(m_Overflow, "m_Overflow");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_WordWrap, "m_WordWrap");
    transfer.Transfer(m_RichText, "m_RichText");
    transfer.Align();
    transfer.Transfer(m_TextClipping, "m_TextClipping");
    transfer.Transfer(m_ImagePosition, "m_ImagePosition");
    transfer.Transfer(m_ContentOffset, "m_ContentOffset");
    transfer.Transfer(m_FixedWidth, "m_FixedWidth");
    transfer.Transfer(m_FixedHeight, "m_FixedHeight");
    transfer.Transfer(m_StretchWidth, "m_StretchWidth");
    transfer.Transfer(m_StretchHeight, "m_StretchHeight");
    transfer.Align();
}
