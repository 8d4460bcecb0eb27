/*
 * Gives script a handle on a native GUI style: measuring, drawing and cursor work are forwarded
 * through a table of named binding slots, with a little logic in front. A call goes from a public
 * method to a thin wrapper, which picks its slot by enum index, takes it as a typed function
 * pointer and calls it. The slots have to be filled through GUIStyleBindingSlots before a style is
 * constructed, because construction already calls one. Styles share that table, the object from
 * get_none, the showKeyboardFocus flag and the current skin. RegisterGUIStyle describes the class
 * and its argument struct to the script runtime.
 */
#include "script_api/gui/GUIStyle.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/debug/Debug.h"
#include "script_api/format/NumberFormatting.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyleState.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/gui/RectOffset.h"
#include "script_api/math/ValueRules.h"
#include "script_api/text/Font.h"
#include "script_api/time/Time.h"

#include <array>
#include <cmath>

namespace OxlenEngine
{
namespace
{
// The get_imagePosition value for which get_heightDependsOnWidth answers false even with word wrap
// on.
constexpr int32_t kImageOnly = 2;
// Index for GetStyleStatePtr; it is a numbering apart from the offset indexes below, which go to
// GetRectOffsetPtr.
constexpr int32_t kNormalState = 0;
constexpr int32_t kMarginOffset = 1;
constexpr int32_t kPaddingOffset = 2;

// Each enumerator is the row of its function in g_GUIStyleBindings, counted from 0: kDraw is 19
// and selects the twentieth row. A new binding has to go in at the same place in both lists, or
// the ones after it would call the wrong function through the wrong type.
enum GUIStyleBinding
{
    kGUIStyleInit,
    kGUIStyleCleanup,
    kGUIStyleGetName,
    kGUIStyleSetName,
    kGetStyleStatePtr,
    kGetRectOffsetPtr,
    kGetImagePosition,
    kGetWordWrap,
    kGetContentOffset,
    kSetContentOffset,
    kSetClipOffset,
    kGetFixedWidth,
    kGetFixedHeight,
    kGetStretchWidth,
    kSetStretchWidth,
    kGetStretchHeight,
    kSetStretchHeight,
    kGUIStyleGetLineHeight,
    kGetFont,
    kDraw,
    kGetCursorFlashOffset,
    kDrawCursor,
    kDrawWithTextSelection,
    kSetDefaultFont,
    kGetCursorPixelPosition,
    kGetCursorStringIndex,
    kCalcSize,
    kCalcHeight,
    kCalcMinMaxWidth,
};

// The rows start with empty slots and are in the order of GUIStyleBinding. Each key is the full
// script signature, with & marking a parameter passed by reference. Long keys are split into
// adjacent literals that the compiler joins, so "System." followed by "Single&)" reads
// "System.Single&)"; a comma between the pieces would break the row.
NamedBindingSlot g_GUIStyleBindings[] = {
    {"OxlenEngine.GUIStyle::Init()", {}},
    {"OxlenEngine.GUIStyle::Cleanup()", {}},
    {"OxlenEngine.GUIStyle::get_name()", {}},
    {"OxlenEngine.GUIStyle::set_name(System.String)", {}},
    {"OxlenEngine.GUIStyle::GetStyleStatePtr(System.Int32)", {}},
    {"OxlenEngine.GUIStyle::GetRectOffsetPtr(System.Int32)", {}},
    {"OxlenEngine.GUIStyle::get_imagePosition()", {}},
    {"OxlenEngine.GUIStyle::get_wordWrap()", {}},
    {"OxlenEngine.GUIStyle::INTERNAL_get_contentOffset(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.GUIStyle::INTERNAL_set_contentOffset(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.GUIStyle::INTERNAL_set_Internal_clipOffset(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.GUIStyle::get_fixedWidth()", {}},
    {"OxlenEngine.GUIStyle::get_fixedHeight()", {}},
    {"OxlenEngine.GUIStyle::get_stretchWidth()", {}},
    {"OxlenEngine.GUIStyle::set_stretchWidth(System.Boolean)", {}},
    {"OxlenEngine.GUIStyle::get_stretchHeight()", {}},
    {"OxlenEngine.GUIStyle::set_stretchHeight(System.Boolean)", {}},
    {"OxlenEngine.GUIStyle::Internal_GetLineHeight(System.IntPtr)", {}},
    {"OxlenEngine.GUIStyle::GetFontInternal()", {}},
    {"OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2(System.IntPtr,OxlenEngine.Rect&,OxlenEngine."
     "GUIContent,"
     "System.Int32,System.Boolean)",
     {}},
    {"OxlenEngine.GUIStyle::Internal_GetCursorFlashOffset()", {}},
    {"OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor(System.IntPtr,OxlenEngine.Rect&,OxlenEngine."
     "GUIContent,System.Int32,OxlenEngine.Color&)",
     {}},
    {"OxlenEngine.GUIStyle::Internal_DrawWithTextSelection(OxlenEngine.GUIContent,OxlenEngine.Internal_"
     "DrawWithTextSelectionArguments&)",
     {}},
    {"OxlenEngine.GUIStyle::SetDefaultFont(OxlenEngine.Font)", {}},
    {"OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition(System.IntPtr,OxlenEngine.Rect&,"
     "OxlenEngine.GUIContent,System.Int32,OxlenEngine.Vector2&)",
     {}},
    {"OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex(System.IntPtr,OxlenEngine.Rect&,"
     "OxlenEngine.GUIContent,OxlenEngine.Vector2&)",
     {}},
    {"OxlenEngine.GUIStyle::Internal_CalcSize(System.IntPtr,OxlenEngine.GUIContent,OxlenEngine.Vector2&)",
     {}},
    {"OxlenEngine.GUIStyle::Internal_CalcHeight(System.IntPtr,OxlenEngine.GUIContent,System.Single)", {}},
    {"OxlenEngine.GUIStyle::Internal_CalcMinMaxWidth(System.IntPtr,OxlenEngine.GUIContent,System.Single&,"
     "System."
     "Single&)",
     {}},
};

// The slot is read again on each call, so a function put into it later is picked up without
// further work. Nothing here checks Function against the signature in the row: the caller has to
// spell out the exact parameter and return types, including the leading GUIStyle* for instance
// bindings.
template <typename Function> Function Binding(GUIStyleBinding binding)
{
    return g_GUIStyleBindings[binding].Get<Function>();
}

// The current skin's cursor colour while the cursor blinks on, else transparent.
Color BlinkingCursorColor()
{
    GUISkin* skin = GUISkin::current;
    // The next statement dereferences the skin, so a missing one is raised to script as its own
    // exception type instead of faulting in native code.
    if (skin == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    GUISettings* settings = skin->get_settings();
    const float speed = settings->get_cursorFlashSpeed();
    // Counting from the flash offset restarts the blink there, so the cursor is visible for the
    // first half period after it.
    const float sinceInput = Time::get_realtimeSinceStartup() - GUIStyle::Internal_GetCursorFlashOffset();
    // The zero test has to come first: fmod by 0 gives NaN, which is not below 0.5, and a skin
    // with flashing off would then have no visible cursor. With a speed of 0.8, 2.0 seconds leave
    // a remainder of 0.4, a ratio of 0.5 and a hidden cursor; 1.8 seconds leave 0.2, a ratio of
    // 0.25 and a visible one. The speed is thus the length of a whole on-and-off cycle in seconds.
    if (speed == 0.0f || std::fmod(sinceInput, speed) / speed < 0.5f)
        return settings->get_cursorColor();
    return Color{0.0f, 0.0f, 0.0f, 0.0f};
}

// Shared by get_margin and get_padding. New and ConstructForStyle are separate steps, so the
// handle is returned only after it has been given both its style and the address of the record it
// stands for.
RectOffset* NewOffsetHandle(GUIStyle* style, intptr_t source)
{
    auto* offset = script_runtime::New<RectOffset>();
    offset->ConstructForStyle(style, source);
    return offset;
}
} // namespace

// The span covers the table itself, not a copy, so whatever is written through it is what Binding
// reads afterwards. It is the one way out of the unnamed namespace for the table.
std::span<NamedBindingSlot> GUIStyleBindingSlots()
{
    return g_GUIStyleBindings;
}

// Nothing in this class assigns m_Ptr, so the function bound to Init has to set it. Methods that
// pass m_Ptr on therefore depend on Construct having run, which is why get_none calls it by hand
// after New.
void GUIStyle::Construct()
{
    Init();
}

// The counterpart of Construct: the native style is given up here, so the pointers handed out by
// GetStyleStatePtr and GetRectOffsetPtr are meant for use while the style lives.
void GUIStyle::Finalize()
{
    Cleanup();
}

// Every caller receives the same object, so a setter called on it changes what all the others see.
// Code that wants to adjust a style needs one of its own.
GUIStyle* GUIStyle::get_none()
{
    if (s_None == nullptr)
    {
        s_None = script_runtime::New<GUIStyle>();
        s_None->Construct();
    }
    return s_None;
}

// The binding is asked for the state's address on the first call only; later calls return the same
// handle, so script can compare or keep it. The style is passed along with the address because the
// record belongs to the style and not to the new handle.
GUIStyleState* GUIStyle::get_normal()
{
    if (m_Normal == nullptr)
    {
        m_Normal = script_runtime::New<GUIStyleState>();
        m_Normal->ConstructForStyle(this, GetStyleStatePtr(kNormalState));
    }
    return m_Normal;
}

// Made on first use and kept in m_Margin, so repeated reads neither allocate nor call the binding.
RectOffset* GUIStyle::get_margin()
{
    if (m_Margin == nullptr)
        m_Margin = NewOffsetHandle(this, GetRectOffsetPtr(kMarginOffset));
    return m_Margin;
}

// Works as get_margin does, with its own field and record index; the two must not share a cached
// handle, since each stands for a different record.
RectOffset* GUIStyle::get_padding()
{
    if (m_Padding == nullptr)
        m_Padding = NewOffsetHandle(this, GetRectOffsetPtr(kPaddingOffset));
    return m_Padding;
}

Font* GUIStyle::get_font()
{
    return GetFontInternal();
}

// Passes m_Ptr, as the line-height binding is static and takes the native address. For example, a
// native height of 12.5 gives 12, while 13.5 gives 14.
float GUIStyle::get_lineHeight()
{
    // The default rounding of the floating-point environment: to nearest, a half to the even neighbour.
    return std::nearbyint(Internal_GetLineHeight(m_Ptr));
}

// The struct comes back through a reference parameter instead of a return value. It starts at
// zero, so the result is (0, 0) should the binding write nothing.
Vector2 GUIStyle::get_contentOffset()
{
    Vector2 value{};
    INTERNAL_get_contentOffset(value);
    return value;
}

// The binding receives the address of this by-value parameter, which is gone when the call
// returns; it has to read the value during the call and not keep the address.
void GUIStyle::set_contentOffset(Vector2 value)
{
    INTERNAL_set_contentOffset(value);
}

void GUIStyle::set_Internal_clipOffset(Vector2 value)
{
    INTERNAL_set_Internal_clipOffset(value);
}

// A fixed height of exactly 0 means that none is set; any other value settles the answer at once.
// The tests run from left to right and stop early: with a fixed height of 20 the result is false
// and neither the word wrap nor the image position is queried.
bool GUIStyle::get_heightDependsOnWidth()
{
    return get_fixedHeight() == 0.0f && get_wordWrap() && get_imagePosition() != kImageOnly;
}

void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID, bool on)
{
    // Tested before the binding is reached, and covering DrawWithoutOn as well, since that calls
    // this method. The error is logged and not raised, so the script that called goes on running.
    if (content == nullptr)
    {
        Debug::LogError(
            script_runtime::NewStringFromUtf8("Style.Draw may not be called with GUIContent that is null."));
        return;
    }
    INTERNAL_CALL_Internal_Draw2(m_Ptr, position, content, controlID, on);
}

// Registered with script as a second overload of Draw; it exists because a default argument in C++
// would not give script the shorter signature.
void GUIStyle::DrawWithoutOn(Rect position, GUIContent* content, int32_t controlID)
{
    Draw(position, content, controlID, false);
}

void GUIStyle::DrawCursor(Rect position, GUIContent* content, int32_t, int32_t cursorIndex)
{
    Event* event = Event::get_current();
    // Without a current event there is no type to test, so the call raises even though it might
    // have had nothing to draw.
    if (event == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    // Leaving before the colour is worked out also means that a missing skin raises an exception
    // on a repaint but goes unnoticed in other events.
    if (event->get_type() != EventType::Repaint)
        return;
    Color color = BlinkingCursorColor();
    INTERNAL_CALL_Internal_DrawCursor(m_Ptr, position, content, cursorIndex, color);
}

// Packs its inputs into one struct, because the binding takes the content and a single reference
// to everything else. Unlike DrawCursor it does not look at the event's type; the event serves
// only for the mouse position.
void GUIStyle::DrawWithTextSelection(Rect position, GUIContent* content, int32_t controlID,
                                     int32_t firstSelectedCharacter, int32_t lastSelectedCharacter,
                                     bool drawSelectionAsComposition)
{
    Event* event = Event::get_current();
    if (event == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    Internal_DrawWithTextSelectionArguments arguments{};
    // The native style travels inside the struct here, whereas the other drawing bindings take it
    // as their first parameter.
    arguments.target = m_Ptr;
    arguments.position = position;
    arguments.firstPos = firstSelectedCharacter;
    arguments.lastPos = lastSelectedCharacter;
    // This has to stay ahead of the next line: it raises if there is no current skin, and the
    // selection colour then uses GUISkin::current without a test of its own.
    arguments.cursorColor = BlinkingCursorColor();
    arguments.selectionColor = GUISkin::current->get_settings()->get_selectionColor();
    arguments.isHover = position.ContainsVector2(event->get_mousePosition()) ? 1 : 0;
    arguments.isActive = controlID == GUIUtility::get_hotControl() ? 1 : 0;
    // No overload takes an on state for selected text, so the flag is fixed at off.
    arguments.on = 0;
    // The comparison binds tighter than &&, and && tighter than ?:, so the flag is 1 only if the
    // control holds the keyboard and showKeyboardFocus is set. Clearing that static field hides
    // the focus look for all styles at once.
    arguments.hasKeyboardFocus = controlID == GUIUtility::get_keyboardControl() && showKeyboardFocus ? 1 : 0;
    arguments.drawSelectionAsComposition = drawSelectionAsComposition ? 1 : 0;
    Internal_DrawWithTextSelection(content, arguments);
}

// The shorter script overload: the selection is drawn as an ordinary one, not as a composition.
void GUIStyle::DrawWithTextSelectionPlain(Rect position, GUIContent* content, int32_t controlID,
                                          int32_t firstSelectedCharacter, int32_t lastSelectedCharacter)
{
    DrawWithTextSelection(position, content, controlID, firstSelectedCharacter, lastSelectedCharacter, false);
}

// op_Implicit is the .NET name of an implicit conversion, so script can write a style's name where
// a GUIStyle is expected. The lookup happens at the moment of conversion, in whichever skin is
// current then; a style obtained this way does not follow a later change of skin.
GUIStyle* GUIStyle::op_Implicit(ScriptingString* styleName)
{
    if (Object::op_Equality(GUISkin::current, nullptr))
    {
        Debug::LogError(script_runtime::NewStringFromUtf8("There is no current skin to find a style in."));
        // Returning a style instead of null lets the calling expression carry on after the logged
        // error.
        return GUISkin::get_error();
    }
    return GUISkin::current->GetStyle(styleName);
}

// The inverse question to GetCursorStringIndex: from a character index to a point. Both need the
// same position and content to agree, since neither is remembered between calls.
Vector2 GUIStyle::GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex)
{
    Vector2 result{};
    INTERNAL_CALL_Internal_GetCursorPixelPosition(m_Ptr, position, content, cursorStringIndex, result);
    return result;
}

int32_t GUIStyle::GetCursorStringIndex(Rect position, GUIContent* content, Vector2 cursorPixelPosition)
{
    return INTERNAL_CALL_Internal_GetCursorStringIndex(m_Ptr, position, content, cursorPixelPosition);
}

// Takes no width, so it measures the content on its own terms; CalcHeight is the query for a width
// that is already decided.
Vector2 GUIStyle::CalcSize(GUIContent* content)
{
    Vector2 result{};
    Internal_CalcSize(m_Ptr, content, result);
    return result;
}

float GUIStyle::CalcHeight(GUIContent* content, float width)
{
    return Internal_CalcHeight(m_Ptr, content, width);
}

// Both results are written by the binding straight into the caller's variables, with no default
// set here first.
void GUIStyle::CalcMinMaxWidth(GUIContent* content, float& minWidth, float& maxWidth)
{
    Internal_CalcMinMaxWidth(m_Ptr, content, minWidth, maxWidth);
}

// The name goes to UTF-8 for the formatter and the result back into a script string. A style named
// box gives GUIStyle 'box'. The name is fetched from the binding each time, so a rename shows at
// once.
ScriptingString* GUIStyle::ToString()
{
    const std::array<FormatArgument, 1> name = {script_runtime::StringToUtf8(get_name())};
    return NewScriptString(FormatComposite("GUIStyle '{0}'", name));
}

// Hands over the handle itself and not m_Ptr, which has no value yet at this point.
void GUIStyle::Init()
{
    Binding<void (*)(GUIStyle*)>(kGUIStyleInit)(this);
}

void GUIStyle::Cleanup()
{
    Binding<void (*)(GUIStyle*)>(kGUIStyleCleanup)(this);
}

ScriptingString* GUIStyle::get_name()
{
    return Binding<ScriptingString* (*)(GUIStyle*)>(kGUIStyleGetName)(this);
}

void GUIStyle::set_name(ScriptingString* value)
{
    Binding<void (*)(GUIStyle*, ScriptingString*)>(kGUIStyleSetName)(this, value);
}

// Returns a raw address as an integer, which get_normal wraps in a handle; callers have to keep
// the style reachable while they use it.
intptr_t GUIStyle::GetStyleStatePtr(int32_t index)
{
    return Binding<intptr_t (*)(GUIStyle*, int32_t)>(kGetStyleStatePtr)(this, index);
}

intptr_t GUIStyle::GetRectOffsetPtr(int32_t index)
{
    return Binding<intptr_t (*)(GUIStyle*, int32_t)>(kGetRectOffsetPtr)(this, index);
}

int32_t GUIStyle::get_imagePosition()
{
    return Binding<int32_t (*)(GUIStyle*)>(kGetImagePosition)(this);
}

bool GUIStyle::get_wordWrap()
{
    return Binding<bool (*)(GUIStyle*)>(kGetWordWrap)(this);
}

// The reference becomes a pointer to the caller's own variable, so the bound function writes
// directly into it.
void GUIStyle::INTERNAL_get_contentOffset(Vector2& value)
{
    Binding<void (*)(GUIStyle*, Vector2*)>(kGetContentOffset)(this, &value);
}

void GUIStyle::INTERNAL_set_contentOffset(Vector2& value)
{
    Binding<void (*)(GUIStyle*, Vector2*)>(kSetContentOffset)(this, &value);
}

void GUIStyle::INTERNAL_set_Internal_clipOffset(Vector2& value)
{
    Binding<void (*)(GUIStyle*, Vector2*)>(kSetClipOffset)(this, &value);
}

float GUIStyle::get_fixedWidth()
{
    return Binding<float (*)(GUIStyle*)>(kGetFixedWidth)(this);
}

float GUIStyle::get_fixedHeight()
{
    return Binding<float (*)(GUIStyle*)>(kGetFixedHeight)(this);
}

bool GUIStyle::get_stretchWidth()
{
    return Binding<bool (*)(GUIStyle*)>(kGetStretchWidth)(this);
}

void GUIStyle::set_stretchWidth(bool value)
{
    Binding<void (*)(GUIStyle*, bool)>(kSetStretchWidth)(this, value);
}

bool GUIStyle::get_stretchHeight()
{
    return Binding<bool (*)(GUIStyle*)>(kGetStretchHeight)(this);
}

void GUIStyle::set_stretchHeight(bool value)
{
    Binding<void (*)(GUIStyle*, bool)>(kSetStretchHeight)(this, value);
}

float GUIStyle::Internal_GetLineHeight(intptr_t target)
{
    return Binding<float (*)(intptr_t)>(kGUIStyleGetLineHeight)(target);
}

Font* GUIStyle::GetFontInternal()
{
    return Binding<Font* (*)(GUIStyle*)>(kGetFont)(this);
}

// Static, with the native address as an explicit target, unlike the property bindings, which
// receive the GUIStyle object. Mixing up the two forms would compile wherever the cast in Binding
// is changed to match, so the type given there has to follow the signature in the table.
void GUIStyle::INTERNAL_CALL_Internal_Draw2(intptr_t target, Rect& position, GUIContent* content,
                                            int32_t controlID, bool on)
{
    Binding<void (*)(intptr_t, Rect*, GUIContent*, int32_t, bool)>(kDraw)(target, &position, content,
                                                                          controlID, on);
}

// Takes no style, so the blink phase is common to all styles and not kept per control.
float GUIStyle::Internal_GetCursorFlashOffset()
{
    return Binding<float (*)()>(kGetCursorFlashOffset)();
}

void GUIStyle::INTERNAL_CALL_Internal_DrawCursor(intptr_t target, Rect& position, GUIContent* content,
                                                 int32_t pos, Color& cursorColor)
{
    Binding<void (*)(intptr_t, Rect*, GUIContent*, int32_t, Color*)>(kDrawCursor)(target, &position, content,
                                                                                  pos, &cursorColor);
}

void GUIStyle::Internal_DrawWithTextSelection(GUIContent* content,
                                              Internal_DrawWithTextSelectionArguments& arguments)
{
    Binding<void (*)(GUIContent*, Internal_DrawWithTextSelectionArguments*)>(kDrawWithTextSelection)(
        content, &arguments);
}

// Static and without a target: the font is set for the GUI as a whole, not for one style.
void GUIStyle::SetDefaultFont(Font* font)
{
    Binding<void (*)(Font*)>(kSetDefaultFont)(font);
}

void GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition(intptr_t target, Rect& position,
                                                             GUIContent* content, int32_t cursorStringIndex,
                                                             Vector2& result)
{
    Binding<void (*)(intptr_t, Rect*, GUIContent*, int32_t, Vector2*)>(kGetCursorPixelPosition)(
        target, &position, content, cursorStringIndex, &result);
}

int32_t GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex(intptr_t target, Rect& position,
                                                              GUIContent* content,
                                                              Vector2& cursorPixelPosition)
{
    return Binding<int32_t (*)(intptr_t, Rect*, GUIContent*, Vector2*)>(kGetCursorStringIndex)(
        target, &position, content, &cursorPixelPosition);
}

void GUIStyle::Internal_CalcSize(intptr_t target, GUIContent* content, Vector2& result)
{
    Binding<void (*)(intptr_t, GUIContent*, Vector2*)>(kCalcSize)(target, content, &result);
}

float GUIStyle::Internal_CalcHeight(intptr_t target, GUIContent* content, float width)
{
    return Binding<float (*)(intptr_t, GUIContent*, float)>(kCalcHeight)(target, content, width);
}

// The order is minimum first, then maximum; both are float pointers, so swapping them would go
// unnoticed by the compiler.
void GUIStyle::Internal_CalcMinMaxWidth(intptr_t target, GUIContent* content, float& minWidth,
                                        float& maxWidth)
{
    Binding<void (*)(intptr_t, GUIContent*, float*, float*)>(kCalcMinMaxWidth)(target, content, &minWidth,
                                                                               &maxWidth);
}

// Binds script names to C++ members. Where a registration passes attributes, the access is spelt
// out with them, as ToString and op_Implicit repeat public beside their other flags.
void RegisterGUIStyle(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint16_t kPrivateField = kFieldAttributePrivate;
    // Family access (protected), as a finaliser is declared.
    constexpr uint16_t kProtectedVirtual = 0x4 | kMethodAttributeVirtual;
    // The struct crosses to the binding by address, so script and native code must agree on its
    // fields; they are listed in the order of the C++ declaration, and a field added there belongs
    // here too.
    image
        .ValueType<Internal_DrawWithTextSelectionArguments>("OxlenEngine",
                                                            "Internal_DrawWithTextSelectionArguments")
        .Field<&Internal_DrawWithTextSelectionArguments::target>("target")
        .Field<&Internal_DrawWithTextSelectionArguments::position>("position")
        .Field<&Internal_DrawWithTextSelectionArguments::firstPos>("firstPos")
        .Field<&Internal_DrawWithTextSelectionArguments::lastPos>("lastPos")
        .Field<&Internal_DrawWithTextSelectionArguments::cursorColor>("cursorColor")
        .Field<&Internal_DrawWithTextSelectionArguments::selectionColor>("selectionColor")
        .Field<&Internal_DrawWithTextSelectionArguments::isHover>("isHover")
        .Field<&Internal_DrawWithTextSelectionArguments::isActive>("isActive")
        .Field<&Internal_DrawWithTextSelectionArguments::on>("on")
        .Field<&Internal_DrawWithTextSelectionArguments::hasKeyboardFocus>("hasKeyboardFocus")
        .Field<&Internal_DrawWithTextSelectionArguments::drawSelectionAsComposition>(
            "drawSelectionAsComposition");
    // Two pairs share a script name: Draw with DrawWithoutOn, and DrawWithTextSelection with
    // DrawWithTextSelectionPlain. Script tells them apart by their parameters, while the separate
    // C++ names keep each member pointer unambiguous as a template argument.
    image
        .Class<GUIStyle, ScriptingObject>("OxlenEngine", "GUIStyle",
                                          kTypeAttributePublic | kTypeAttributeSealed |
                                              kTypeAttributeSerializable)
        .Field<&GUIStyle::m_Ptr>("m_Ptr", kPrivateField)
        .Field<&GUIStyle::m_Normal>("m_Normal", kPrivateField)
        .Field<&GUIStyle::m_Margin>("m_Margin", kPrivateField)
        .Field<&GUIStyle::m_Padding>("m_Padding", kPrivateField)
        .StaticField("showKeyboardFocus", &GUIStyle::showKeyboardFocus)
        .StaticField("s_None", &GUIStyle::s_None, kPrivateField | kFieldAttributeStatic)
        .Constructor<&GUIStyle::Construct>()
        .Method<&GUIStyle::Finalize>("Finalize", kProtectedVirtual)
        .Method<&GUIStyle::get_none>("get_none")
        .Method<&GUIStyle::get_normal>("get_normal")
        .Method<&GUIStyle::get_margin>("get_margin")
        .Method<&GUIStyle::get_padding>("get_padding")
        .Method<&GUIStyle::get_font>("get_font")
        .Method<&GUIStyle::get_lineHeight>("get_lineHeight")
        .Method<&GUIStyle::get_contentOffset>("get_contentOffset")
        .Method<&GUIStyle::set_contentOffset>("set_contentOffset")
        .Method<&GUIStyle::set_Internal_clipOffset>("set_Internal_clipOffset")
        .Method<&GUIStyle::get_heightDependsOnWidth>("get_heightDependsOnWidth")
        .Method<&GUIStyle::Draw>("Draw")
        .Method<&GUIStyle::DrawWithoutOn>("Draw")
        .Method<&GUIStyle::DrawCursor>("DrawCursor")
        .Method<&GUIStyle::DrawWithTextSelection>("DrawWithTextSelection")
        .Method<&GUIStyle::DrawWithTextSelectionPlain>("DrawWithTextSelection")
        .Method<&GUIStyle::op_Implicit>("op_Implicit", kMethodAttributePublic | kMethodAttributeSpecialName)
        .Method<&GUIStyle::GetCursorPixelPosition>("GetCursorPixelPosition")
        .Method<&GUIStyle::GetCursorStringIndex>("GetCursorStringIndex")
        .Method<&GUIStyle::CalcSize>("CalcSize")
        .Method<&GUIStyle::CalcHeight>("CalcHeight")
        .Method<&GUIStyle::CalcMinMaxWidth>("CalcMinMaxWidth")
        .Method<&GUIStyle::ToString>("ToString", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&GUIStyle::Init>("Init", kPrivate)
        .Method<&GUIStyle::Cleanup>("Cleanup", kPrivate)
        .Method<&GUIStyle::get_name>("get_name")
        .Method<&GUIStyle::set_name>("set_name")
        .Method<&GUIStyle::GetStyleStatePtr>("GetStyleStatePtr", kPrivate)
        .Method<&GUIStyle::GetRectOffsetPtr>("GetRectOffsetPtr", kPrivate)
        .Method<&GUIStyle::get_imagePosition>("get_imagePosition")
        .Method<&GUIStyle::get_wordWrap>("get_wordWrap")
        .Method<&GUIStyle::INTERNAL_get_contentOffset>("INTERNAL_get_contentOffset", kPrivate)
        .Method<&GUIStyle::INTERNAL_set_contentOffset>("INTERNAL_set_contentOffset", kPrivate)
        .Method<&GUIStyle::INTERNAL_set_Internal_clipOffset>("INTERNAL_set_Internal_clipOffset", kPrivate)
        .Method<&GUIStyle::get_fixedWidth>("get_fixedWidth")
        .Method<&GUIStyle::get_fixedHeight>("get_fixedHeight")
        .Method<&GUIStyle::get_stretchWidth>("get_stretchWidth")
        .Method<&GUIStyle::set_stretchWidth>("set_stretchWidth")
        .Method<&GUIStyle::get_stretchHeight>("get_stretchHeight")
        .Method<&GUIStyle::set_stretchHeight>("set_stretchHeight")
        .Method<&GUIStyle::Internal_GetLineHeight>("Internal_GetLineHeight", kPrivate)
        .Method<&GUIStyle::GetFontInternal>("GetFontInternal", kPrivate)
        .Method<&GUIStyle::INTERNAL_CALL_Internal_Draw2>("INTERNAL_CALL_Internal_Draw2", kPrivate)
        .Method<&GUIStyle::Internal_GetCursorFlashOffset>("Internal_GetCursorFlashOffset", kPrivate)
        .Method<&GUIStyle::INTERNAL_CALL_Internal_DrawCursor>("INTERNAL_CALL_Internal_DrawCursor", kPrivate)
        .Method<&GUIStyle::Internal_DrawWithTextSelection>("Internal_DrawWithTextSelection", kPrivate)
        .Method<&GUIStyle::SetDefaultFont>("SetDefaultFont")
        .Method<&GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition>(
            "INTERNAL_CALL_Internal_GetCursorPixelPosition", kPrivate)
        .Method<&GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex>(
            "INTERNAL_CALL_Internal_GetCursorStringIndex", kPrivate)
        .Method<&GUIStyle::Internal_CalcSize>("Internal_CalcSize", kPrivate)
        .Method<&GUIStyle::Internal_CalcHeight>("Internal_CalcHeight", kPrivate)
        .Method<&GUIStyle::Internal_CalcMinMaxWidth>("Internal_CalcMinMaxWidth", kPrivate);
}
} // namespace OxlenEngine
