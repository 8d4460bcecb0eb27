/*
 * Turns an input field's text into the slice its text component shows, and draws the caret or
 * selection highlight as a separate mesh. UpdateLabel lays out the whole text in the field's own
 * generator, moves m_DrawStart and m_DrawEnd so the caret fits, hands that slice to the text
 * component and requests a graphic rebuild. The rebuild refills the caret mesh from the text
 * component's cached generator, whose indices count from m_DrawStart rather than from the start of
 * the text. While input is allowed, a blink coroutine flips m_CaretVisible and refreshes the same
 * mesh.
 */
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/input/Input.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Rect.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/screen/Screen.h"
#include "script_api/text/Font.h"
#include "script_api/textures/Textures.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/controls/InputField.h"
#include "ui_package/controls/InputFieldText.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/Graphic.h"
#include "ui_package/core/Text.h"
#include "ui_package/core/VertexHelper.h"
#include "ui_package/layout/LayoutElement.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

// The caret object is never saved (in the editor or a build) and not unloaded as an unused asset.
constexpr int32_t kCaretHideFlags = 52;

api::UILineInfo LineAt(api::TextGenerator* generator, int32_t line)
{
    return (*generator->get_lines())[line];
}

api::UICharInfo CharacterInfoAt(api::TextGenerator* generator, int32_t index)
{
    return (*generator->get_characters())[index];
}

int32_t LineCount(api::TextGenerator* generator)
{
    return generator->get_lines()->GetCount();
}

// Starts from the engine's default vertex so the remaining attributes have valid values; callers
// fill in only the position.
api::UIVertex VertexOfColor(api::Color color)
{
    api::UIVertex vertex = api::g_SimpleVertex;
    vertex.color = api::Color32::op_ImplicitFromColor(color);
    vertex.uv0 = api::Vector2{0.0f, 0.0f};
    return vertex;
}

api::Vector3 Offset(float x, float y, api::Vector2 offset)
{
    return api::Vector3{x + offset.x, y + offset.y, 0.0f};
}
} // namespace

// Created on first use and then reused. It lays out the full text, while the text component's
// cached generator knows only the drawn slice, so indices from one must not be used with the other
// without shifting by m_DrawStart.
api::TextGenerator* InputField::get_inputTextGenerator()
{
    if (m_InputTextGenerator == nullptr)
    {
        m_InputTextGenerator = script_runtime::New<api::TextGenerator>();
        m_InputTextGenerator->Construct();
    }
    return m_InputTextGenerator;
}

api::Mesh* InputField::get_mesh()
{
    if (m_Mesh == nullptr)
    {
        m_Mesh = script_runtime::New<api::Mesh>();
        m_Mesh->Construct();
    }
    return m_Mesh;
}

// Works on a local copy of the text, so the composition string and the password mask reach the
// display without changing m_Text.
void InputField::UpdateLabel()
{
    // The flag turns a nested call, made while the label is being changed below, into a no-op. No
    // path returns between setting and clearing it; an early return added there would block later
    // updates.
    if (!IsAlive(m_TextComponent) || !IsAlive(m_TextComponent->get_font()) || m_UpdatingLabel)
        return;
    m_UpdatingLabel = true;
    const std::u16string composition = UnitsOf(api::Input::get_compositionString());
    std::u16string full = UnitsOf(get_text());
    // Shows unfinished IME input at the caret: "abcd" with the caret at 2 and composition "xy"
    // displays as "abxycd". The clamp keeps a caret beyond the text from making insert throw.
    if (!composition.empty())
        full.insert(static_cast<size_t>(std::clamp(m_CaretPosition, 0, static_cast<int32_t>(full.size()))),
                    composition);
    // One mask character per UTF-16 unit keeps the length equal, so caret and draw indices mean
    // the same position in masked and plain text.
    std::u16string processed =
        m_InputType == InputType::Password ? std::u16string(full.size(), m_AsteriskChar) : full;
    // Taken after the composition is inserted, so the placeholder disappears as soon as composing
    // starts.
    const bool empty = full.empty();
    if (IsAlive(m_Placeholder))
        m_Placeholder->set_enabled(empty);
    // Without input there is no scroll position to keep, so the range restarts from the whole text
    // before it is fitted below.
    if (!m_AllowInput)
    {
        m_DrawStart = 0;
        m_DrawEnd = TextLength(m_Text);
    }
    if (!empty)
    {
        const api::Rect rect = m_TextComponent->get_rectTransform()->get_rect();
        api::TextGenerationSettings settings =
            m_TextComponent->GetGenerationSettings(api::Vector2{rect.width, rect.height});
        // Lets the generator lay out text beyond the rectangle too; the scrolling step needs lines
        // and widths that are not currently in view.
        settings.allowOutOfBounds = true;
        get_inputTextGenerator()->Populate(TextOfUnits(processed), settings);
        ScrollDrawRangeToCaret(get_focusIndex());
        // The draw range can be left over from a longer text. Clamping start to the length, and
        // end to between start and the length, keeps substr in range and the count non-negative.
        const auto start =
            static_cast<size_t>(std::clamp(m_DrawStart, 0, static_cast<int32_t>(processed.size())));
        const auto end = static_cast<size_t>(
            std::clamp(std::min(m_DrawEnd, static_cast<int32_t>(processed.size())),
                       static_cast<int32_t>(start), static_cast<int32_t>(processed.size())));
        processed = processed.substr(start, end - start);
        SetCaretVisible();
    }
    m_TextComponent->set_text(TextOfUnits(processed));
    MarkGeometryAsDirty();
    m_UpdatingLabel = false;
}

// Changes m_DrawStart and m_DrawEnd as little as it can to keep the caret inside the rectangle.
// Indices refer to the full text, so the input generator must be populated first. Multi-line
// fields scroll by whole lines against the height, single-line fields by characters against the
// width.
void InputField::ScrollDrawRangeToCaret(int32_t caret)
{
    api::TextGenerator* generator = get_inputTextGenerator();
    const api::Rect extents = generator->get_rectExtents();
    if (get_multiLine())
    {
        const int32_t lineCount = LineCount(generator);
        if (lineCount == 0)
            return;
        auto budget = static_cast<float>(static_cast<int32_t>(extents.height));
        const int32_t caretLine = GetCharacterLine(caret, generator);
        if (caret >= m_DrawEnd)
        {
            m_DrawEnd = GetLineEndPosition(generator, caretLine);
            for (int32_t i = caretLine; i >= 0 && i < lineCount; --i)
            {
                budget -= static_cast<float>(LineAt(generator, i).height);
                if (budget < 0.0f)
                    break;
                m_DrawStart = GetLineStartPosition(generator, i);
            }
            return;
        }
        if (caret < m_DrawStart)
            m_DrawStart = GetLineStartPosition(generator, caretLine);
        int32_t start = GetCharacterLine(m_DrawStart, generator);
        int32_t end = start;
        m_DrawEnd = GetLineEndPosition(generator, end);
        budget -= static_cast<float>(LineAt(generator, end).height);
        while (true)
        {
            if (end < lineCount - 1)
            {
                ++end;
                const auto height = static_cast<float>(LineAt(generator, end).height);
                if (budget < height)
                    break;
                m_DrawEnd = GetLineEndPosition(generator, end);
                budget -= height;
            }
            else if (start > 0)
            {
                --start;
                const auto height = static_cast<float>(LineAt(generator, start).height);
                if (budget < height)
                    break;
                m_DrawStart = GetLineStartPosition(generator, start);
                budget -= height;
            }
            else
                break;
        }
        return;
    }

    const int32_t visible = generator->get_visibleCharacterCount();
    const int32_t characterCount = generator->get_characters()->GetCount();
    // Indices outside the character list count as zero width, so the loops below can probe a caret
    // position past the last character.
    auto widthOf = [&](int32_t index)
    { return index >= 0 && index < characterCount ? CharacterInfoAt(generator, index).charWidth : 0.0f; };
    if (m_DrawEnd > visible)
        m_DrawEnd = visible;
    float width = 0.0f;
    // Caret to the right of the view: the range ends at the caret and grows leftwards. With widths
    // of 10, an extent of 35 and the caret at 8, characters 7, 6 and 5 fit and 4 would make 40,
    // giving the range 5 to 8.
    if (caret > m_DrawEnd || (caret == m_DrawEnd && m_DrawStart > 0))
    {
        m_DrawEnd = caret;
        for (m_DrawStart = caret - 1; m_DrawStart >= 0; --m_DrawStart)
        {
            if (width + widthOf(m_DrawStart) > extents.width)
                break;
            width += widthOf(m_DrawStart);
        }
        // The loop stops on the character that did not fit, or on -1, so the start is one further
        // right.
        ++m_DrawStart;
    }
    else
    {
        if (caret < m_DrawStart)
            m_DrawStart = caret;
        m_DrawEnd = m_DrawStart;
    }
    // Uses what width remains to extend to the right. In the second branch above the width is
    // still 0 and the range empty, so this loop sets the whole range.
    while (m_DrawEnd < visible)
    {
        width += widthOf(m_DrawEnd);
        if (width > extents.width)
            break;
        ++m_DrawEnd;
    }
}

int32_t InputField::GetCharacterLine(int32_t charIndex, api::TextGenerator* generator)
{
    if (!get_multiLine())
        return 0;
    const int32_t lineCount = LineCount(generator);
    for (int32_t i = 0; i < lineCount - 1; ++i)
        if (LineAt(generator, i + 1).startCharIdx > charIndex)
            return i;
    return std::max(lineCount - 1, 0);
}

int32_t InputField::GetLineStartPosition(api::TextGenerator* generator, int32_t line)
{
    if (LineCount(generator) == 0)
        return 0;
    line = std::clamp(line, 0, LineCount(generator) - 1);
    return LineAt(generator, line).startCharIdx;
}

// The end is exclusive: it equals the start of the next line, or the visible character count for
// the last line.
int32_t InputField::GetLineEndPosition(api::TextGenerator* generator, int32_t line)
{
    line = std::max(line, 0);
    if (line + 1 < LineCount(generator))
        return LineAt(generator, line + 1).startCharIdx;
    return generator->get_visibleCharacterCount();
}

float InputField::SumLineHeights(int32_t endLine, api::TextGenerator* generator)
{
    float height = 0.0f;
    const int32_t lineCount = LineCount(generator);
    for (int32_t i = 0; i < endLine && i < lineCount; ++i)
        height += static_cast<float>(LineAt(generator, i).height);
    return height;
}

// Only queues the work, so several label changes before the next rebuild need not each refill the
// mesh.
void InputField::MarkGeometryAsDirty()
{
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(
        script_runtime::ObjectAs<ICanvasElement>(this));
}

void InputField::Rebuild(CanvasUpdate update)
{
    if (update == CanvasUpdate::LatePreRender)
        UpdateGeometry();
}

void InputField::UpdateGeometry()
{
    if (!get_shouldHideMobileInput())
        return;
    // The caret object is made once, on the first rebuild that has a text component, and made
    // again if its renderer has been destroyed.
    if (!IsAlive(m_CaretRenderer) && IsAlive(m_TextComponent))
    {
        auto* caret = script_runtime::New<api::GameObject>();
        const std::string name =
            script_runtime::StringToUtf8(get_transform()->get_name()) + Texts::kCaretSuffix;
        caret->ConstructWithName(script_runtime::NewStringFromUtf8(name.c_str()));
        caret->set_hideFlags(static_cast<api::HideFlags>(kCaretHideFlags));
        caret->get_transform()->SetParent(m_TextComponent->get_transform()->get_parent(), true);
        // Siblings draw in order, so being first puts the highlight behind the text instead of
        // over it.
        caret->get_transform()->SetAsFirstSibling();
        caret->set_layer(get_gameObject()->get_layer());
        m_CaretRectTransform = caret->AddComponent<api::RectTransform>();
        m_CaretRenderer = caret->AddComponent<api::CanvasRenderer>();
        // With a plain white texture the quads show exactly their vertex colours.
        m_CaretRenderer->SetMaterial(Graphic::get_defaultGraphicMaterial(),
                                     api::Texture2D::get_whiteTexture());
        // Keeps a layout group on the shared parent from positioning the caret object or reserving
        // room for it.
        caret->AddComponent<LayoutElement>()->set_ignoreLayout(true);
        // Has to follow the assignment of m_CaretRectTransform, since it returns at once without
        // one.
        SyncCaretTransform();
    }
    if (!IsAlive(m_CaretRenderer))
        return;
    FillCaretMesh(get_mesh());
    m_CaretRenderer->SetMesh(get_mesh());
}

// The caret mesh is built in the text's local coordinates, so both rectangles must agree in every
// property compared here or the caret is drawn away from its character. A property added to the
// comparison needs its setter below as well.
void InputField::SyncCaretTransform()
{
    if (!IsAlive(m_TextComponent) || !IsAlive(m_CaretRectTransform))
        return;
    api::RectTransform* text = m_TextComponent->get_rectTransform();
    api::RectTransform* caret = m_CaretRectTransform;
    const bool differs =
        api::Vector3::op_Inequality(caret->get_localPosition(), text->get_localPosition()) ||
        api::Quaternion::op_Inequality(caret->get_localRotation(), text->get_localRotation()) ||
        api::Vector3::op_Inequality(caret->get_localScale(), text->get_localScale()) ||
        api::Vector2::op_Inequality(caret->get_anchorMin(), text->get_anchorMin()) ||
        api::Vector2::op_Inequality(caret->get_anchorMax(), text->get_anchorMax()) ||
        api::Vector2::op_Inequality(caret->get_anchoredPosition(), text->get_anchoredPosition()) ||
        api::Vector2::op_Inequality(caret->get_sizeDelta(), text->get_sizeDelta()) ||
        api::Vector2::op_Inequality(caret->get_pivot(), text->get_pivot());
    if (!differs)
        return;
    caret->set_localPosition(text->get_localPosition());
    caret->set_localRotation(text->get_localRotation());
    caret->set_localScale(text->get_localScale());
    caret->set_anchorMin(text->get_anchorMin());
    caret->set_anchorMax(text->get_anchorMax());
    // Comes after the local position and the anchors, because writing the local position also
    // shifts the anchored position.
    caret->set_anchoredPosition(text->get_anchoredPosition());
    caret->set_sizeDelta(text->get_sizeDelta());
    caret->set_pivot(text->get_pivot());
}

void InputField::FillCaretMesh(api::Mesh* caretMesh)
{
    auto* builder = script_runtime::New<VertexHelper>();
    builder->Construct();
    // The destructor disposes the builder on every way out of the function, including the early
    // return.
    struct Disposal
    {
        VertexHelper* builder;
        ~Disposal() { builder->Dispose(); }
    } disposal{builder};
    // A field without its text (removed while editing) has nothing to draw the caret against.
    if (!m_AllowInput || !IsAlive(m_TextComponent))
    {
        // Filling from an empty builder clears the mesh, so a caret or highlight drawn earlier
        // disappears.
        builder->FillMesh(caretMesh);
        return;
    }
    const api::Rect rect = m_TextComponent->get_rectTransform()->get_rect();
    const api::Vector2 pivot = Text::GetTextAnchorPivot(m_TextComponent->get_alignment());
    const api::Vector2 reference{api::Mathf::Lerp(rect.get_xMin(), rect.get_xMax(), pivot.x),
                                 api::Mathf::Lerp(rect.get_yMin(), rect.get_yMax(), pivot.y)};
    const api::Vector2 adjusted = m_TextComponent->PixelAdjustPoint(reference);
    api::Vector2 offset{adjusted.x - reference.x + rect.width * pivot.x,
                        adjusted.y - reference.y + rect.height * pivot.y};
    // Removes the nearest whole number and keeps the fraction, from -0.5 up to but not including
    // 0.5: 100.3 becomes 0.3 and 100.7 becomes -0.3. Added to the vertices, it applies the same
    // sub-pixel shift that pixel adjustment gives the text.
    offset.x -= std::floor(0.5f + offset.x);
    offset.y -= std::floor(0.5f + offset.y);
    if (!get_hasTextSelection())
        GenerateCaret(builder, offset);
    else
        GenerateHighlight(builder, offset);
    builder->FillMesh(caretMesh);
}

// Draws a quad one unit wide at the anchor index. In the hidden half of a blink it adds nothing,
// so the mesh ends up empty.
void InputField::GenerateCaret(VertexHelper* vbo, api::Vector2 roundingOffset)
{
    if (!m_CaretVisible)
        return;
    if (m_CaretVertices == nullptr)
        CreateCaretVertices();
    constexpr float kWidth = 1.0f;
    float height = static_cast<float>(m_TextComponent->get_fontSize());
    // Converts from a text index to an index in the drawn slice; a position before the slice is
    // drawn at its start.
    const int32_t pos = std::max(0, get_anchorIndex() - m_DrawStart);
    api::TextGenerator* generator = m_TextComponent->get_cachedTextGenerator();
    if (generator == nullptr)
        return;
    const float ppu = m_TextComponent->get_pixelsPerUnit();
    if (m_TextComponent->get_resizeTextForBestFit())
        height = static_cast<float>(generator->get_fontSizeUsedForBestFit()) / ppu;
    const api::Rect rect = m_TextComponent->get_rectTransform()->get_rect();
    float x = 0.0f;
    // Without layout data for the position, x stays 0 instead of reading past the character list.
    if ((generator->get_visibleCharacterCount() >= pos || pos == 0) &&
        pos < generator->get_characters()->GetCount())
        x = CharacterInfoAt(generator, pos).cursorPos.x;
    x /= ppu;
    x = std::min(x, rect.get_xMax());
    // Measures down from the top of the rectangle. With a top of 15, lines of 23 and one pixel per
    // unit, a caret on the second line has its top at -8.
    const float y = rect.get_yMax() - SumLineHeights(GetCharacterLine(pos, generator), generator) / ppu;
    auto& vertices = *m_CaretVertices;
    vertices[0].position = Offset(x, y - height, roundingOffset);
    vertices[1].position = Offset(x + kWidth, y - height, roundingOffset);
    vertices[2].position = Offset(x + kWidth, y, roundingOffset);
    vertices[3].position = Offset(x, y, roundingOffset);
    vbo->AddUIVertexQuad(m_CaretVertices);
    api::Vector2 cursor{x, static_cast<float>(api::Screen::get_height()) - y};
    // Tells the input system where the caret is, so IME windows can open beside it.
    api::Input::INTERNAL_set_compositionCursorPos(cursor);
}

// The four vertices are reused for later carets. Only their positions are rewritten, so the colour
// is the one the text had when the array was made.
void InputField::CreateCaretVertices()
{
    m_CaretVertices = static_cast<ScriptingArrayOf<api::UIVertex>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<api::UIVertex>(), 4));
    for (int32_t i = 0; i < 4; ++i)
        (*m_CaretVertices)[i] = VertexOfColor(m_TextComponent->get_color());
}

// Draws one quad for each line the selection touches. With lines starting at 0 and 5 and slice
// positions 3 to 8 selected, the first quad covers characters 3 and 4, the second 5 to 7.
void InputField::GenerateHighlight(VertexHelper* vbo, api::Vector2 roundingOffset)
{
    api::TextGenerator* generator = m_TextComponent->get_cachedTextGenerator();
    const float ppu = m_TextComponent->get_pixelsPerUnit();
    const api::Rect rect = m_TextComponent->get_rectTransform()->get_rect();
    const int32_t a = std::max(0, get_anchorIndex() - m_DrawStart);
    const int32_t b = std::max(0, get_focusIndex() - m_DrawStart);
    int32_t start = std::min(a, b);
    // Index of the last selected character, inclusive. If both ends lie before the slice this is
    // -1 and the loop draws nothing.
    const int32_t end = std::max(a, b) - 1;
    int32_t line = GetCharacterLine(start, generator);
    const bool bestFit = m_TextComponent->get_resizeTextForBestFit();
    float height = bestFit ? static_cast<float>(generator->get_fontSizeUsedForBestFit()) / ppu
                           : static_cast<float>(m_TextComponent->get_fontSize());
    if (m_InputTextGenerator != nullptr && LineCount(m_InputTextGenerator) > 0)
        height = static_cast<float>(LineAt(m_InputTextGenerator, 0).height);
    if (bestFit && m_InputTextGenerator != nullptr)
        height = static_cast<float>(m_InputTextGenerator->get_fontSizeUsedForBestFit());
    int32_t next = GetLineEndPosition(generator, line);
    const api::UIVertex vertex = VertexOfColor(m_SelectionColor);
    // The smaller of the two counts, so that no character lookup runs past the list.
    const int32_t visible =
        std::min(generator->get_visibleCharacterCount(), generator->get_characters()->GetCount());
    for (int32_t c = start; c <= end && c < visible; ++c)
    {
        // Waits until the last character of the line or of the selection; only there is a quad
        // complete.
        if (c + 1 != next && c != end)
            continue;
        const api::UICharInfo first = CharacterInfoAt(generator, start);
        const api::UICharInfo last = CharacterInfoAt(generator, c);
        const api::Vector2 p{first.cursorPos.x / ppu,
                             rect.get_yMax() - SumLineHeights(line, generator) / ppu};
        api::Vector2 q{(last.cursorPos.x + last.charWidth) / ppu, p.y - height / ppu};
        // A right edge outside the rectangle on either side is moved to the rectangle's right
        // border.
        if (q.x > rect.get_xMax() || q.x < rect.get_xMin())
            q.x = rect.get_xMax();
        // Triangle indices are relative to the vertices already added, so each line's quad refers
        // to its own four corners.
        const int32_t s = vbo->get_currentVertCount();
        for (const api::Vector2 corner : {api::Vector2{p.x, q.y}, q, api::Vector2{q.x, p.y}, p})
        {
            api::UIVertex placed = vertex;
            placed.position = Offset(corner.x, corner.y, roundingOffset);
            vbo->AddVert(placed);
        }
        vbo->AddTriangle(s, s + 1, s + 2);
        vbo->AddTriangle(s + 2, s + 3, s);
        start = c + 1;
        ++line;
        next = GetLineEndPosition(generator, line);
    }
}

// Restarts the blink phase, so the caret stays visible for the first half period after a label
// update. Unscaled time keeps it blinking while game time is paused.
void InputField::SetCaretVisible()
{
    if (!m_AllowInput)
        return;
    m_CaretVisible = true;
    m_BlinkStartTime = api::Time::get_unscaledTime();
    SetCaretActive();
}

void InputField::SetCaretActive()
{
    if (!m_AllowInput)
        return;
    if (m_CaretBlinkRate > 0.0f)
    {
        // A running coroutine is kept; it reads the new start time on its next step. Starting a
        // second one would lose the handle to the first.
        if (m_BlinkCoroutine == nullptr)
            m_BlinkCoroutine = StartCoroutine_Auto(api::EnumeratorOf(CaretBlink()));
    }
    else
        m_CaretVisible = true;
}

script_runtime::ScriptIterator InputField::CaretBlink()
{
    m_CaretVisible = true;
    // Starting a coroutine runs it up to its first yield. Yielding before the loop ensures that
    // the handle is stored before the last line can clear it.
    co_yield nullptr;
    while (m_AllowInput && m_CaretBlinkRate > 0.0f)
    {
        // A rate of 4 gives a period of 0.25 seconds, with the caret shown for the first 0.125.
        // The rate is read again on each step, so changes take effect while blinking, and the loop
        // condition rules out division by zero.
        const float period = 1.0f / m_CaretBlinkRate;
        const bool visible =
            std::fmod(api::Time::get_unscaledTime() - m_BlinkStartTime, period) < period * 0.5f;
        // The mesh is refilled only when the state flips, not on every frame.
        if (m_CaretVisible != visible)
        {
            m_CaretVisible = visible;
            UpdateGeometry();
        }
        co_yield nullptr;
    }
    // Clearing the handle lets SetCaretActive start a new coroutine when input is allowed again.
    m_BlinkCoroutine = nullptr;
}
} // namespace UIPackage
