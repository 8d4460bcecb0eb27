/*
 * Places controls without explicit rectangles by asking GUILayoutUtility for a rectangle and then
 * drawing the matching GUI control there. Rows, columns and areas open a layout group that becomes
 * the place for the entries that follow, so each Begin call needs its matching End call, in nested
 * order. Options travel as objects with a type and a boxed value, which
 * GUILayoutEntry::ApplyOptions later reads. The same sequence of calls has to run in the layout
 * event and in the events after it, since the rectangles recorded in the first are read back in
 * the others.
 */
#include "script_api/gui/GUILayout.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUILayoutGroup.h"
#include "script_api/gui/GUILayoutOption.h"
#include "script_api/gui/GUILayoutUtility.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIUtility.h"

namespace OxlenEngine
{
namespace
{
using Options = ScriptingArrayOf<GUILayoutOption*>;

// Gives native code the exception that a script gets for a member call on null, in place of a
// crash.
template <typename T> T* LayoutNotNull(T* value)
{
    if (value == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return value;
}

// Sizes must be boxed as float and stretch weights as int32, because ApplyOptions unboxes them as
// exactly these types. That is why there are two helpers.
GUILayoutOption* FloatOption(GUILayoutOption::Type type, float value)
{
    return NewGUILayoutOption(type, script_runtime::BoxValue(value));
}

GUILayoutOption* IntegerOption(GUILayoutOption::Type type, int32_t value)
{
    return NewGUILayoutOption(type, script_runtime::BoxValue(value));
}

ScriptingTypeObject* PlainGroupType()
{
    return script_runtime::GetTypeObject(script_runtime::ClassOf<GUILayoutGroup>());
}

// The group that new entries go into. The class is started first because current is a static read
// directly here, not through a call that would start it.
GUILayoutGroup* CurrentGroup()
{
    script_runtime::EnsureClassInitialized(script_runtime::ClassOf<GUILayoutUtility>());
    return LayoutNotNull(GUILayoutUtility::current->topLevel);
}

GUISkin* Skin()
{
    return LayoutNotNull(GUI::get_skin());
}

// Compares identity, not fields: a separately made content with nothing in it does not count as
// the none one. None() also starts the class; with the raw static still null, a null content would
// pass for the none one.
bool IsNoneContent(GUIContent* content)
{
    return content == GUIContent::None();
}
} // namespace

GUILayoutOption* GUILayout::Width(float width)
{
    return FloatOption(GUILayoutOption::Type::fixedWidth, width);
}

GUILayoutOption* GUILayout::Height(float height)
{
    return FloatOption(GUILayoutOption::Type::fixedHeight, height);
}

GUILayoutOption* GUILayout::MaxWidth(float maxWidth)
{
    return FloatOption(GUILayoutOption::Type::maxWidth, maxWidth);
}

GUILayoutOption* GUILayout::ExpandWidth(bool expand)
{
    // The weight 0 turns stretching off even where the style asks for it, since options are
    // applied after the style's settings.
    return IntegerOption(GUILayoutOption::Type::stretchWidth, expand ? 1 : 0);
}

GUILayoutOption* GUILayout::ExpandHeight(bool expand)
{
    return IntegerOption(GUILayoutOption::Type::stretchHeight, expand ? 1 : 0);
}

void GUILayout::Space(float pixels)
{
    GUIUtility::CheckOnGUI();
    // The direction decides which side the space takes. Space(20) in a column asks for 0 by 20
    // with the option Height(20), which ApplyOptions turns into a minimum and maximum height of 20
    // with no stretching; in a row the same call asks for 20 by 0 with Width(20).
    if (CurrentGroup()->isVertical)
        GUILayoutUtility::GetRectOfSize(0.0f, pixels, GUILayoutUtility::get_spaceStyle(),
                                        NewGUILayoutOptions({Height(pixels)}));
    else
        GUILayoutUtility::GetRectOfSize(pixels, 0.0f, GUILayoutUtility::get_spaceStyle(),
                                        NewGUILayoutOptions({Width(pixels)}));
}

void GUILayout::FlexibleSpace()
{
    GUIUtility::CheckOnGUI();
    GUILayoutOption* option = CurrentGroup()->isVertical ? ExpandHeight(true) : ExpandWidth(true);
    // Replaces the weight 1 that ExpandHeight or ExpandWidth has just boxed. The option is new in
    // this call, so no other entry sees the change. The type argument keeps the box an int32, as
    // ApplyOptions expects for stretch options.
    option->value = script_runtime::BoxValue<int32_t>(10000);
    GUILayoutUtility::GetRectOfSize(0.0f, 0.0f, GUILayoutUtility::get_spaceStyle(),
                                    NewGUILayoutOptions({option}));
}

void GUILayout::BeginHorizontal(Options* options)
{
    BeginHorizontalWithContent(GUIContent::None(), GUIStyle::get_none(), options);
}

void GUILayout::BeginHorizontalWithContent(GUIContent* content, GUIStyle* style, Options* options)
{
    GUILayoutGroup* group = GUILayoutUtility::BeginLayoutGroup(style, options, PlainGroupType());
    // BeginLayoutGroup is shared by rows and columns, so the direction is set here, before any
    // child is added; Space and FlexibleSpace read it to choose their side.
    group->isVertical = false;
    if (style != GUIStyle::get_none() || !IsNoneContent(content))
        GUI::BoxWithStyle(group->rect, content, style);
}

void GUILayout::EndHorizontal()
{
    GUILayoutUtility::EndLayoutGroup();
}

void GUILayout::BeginVertical(Options* options)
{
    BeginVerticalWithContent(GUIContent::None(), GUIStyle::get_none(), options);
}

void GUILayout::BeginVerticalWithContent(GUIContent* content, GUIStyle* style, Options* options)
{
    GUILayoutGroup* group = GUILayoutUtility::BeginLayoutGroup(style, options, PlainGroupType());
    group->isVertical = true;
    // Unlike in a row, the content does not count here: a text passed with the none style draws no
    // box.
    if (style != GUIStyle::get_none())
        GUI::BoxWithStyle(group->rect, content, style);
}

void GUILayout::EndVertical()
{
    GUILayoutUtility::EndLayoutGroup();
}

void GUILayout::BeginArea(Rect screenRect)
{
    BeginAreaWithContent(screenRect, GUIContent::None(), GUIStyle::get_none());
}

// Opens two things, a layout group and a GUI clip group, which EndArea closes in the reverse sense
// of one area. The options of rows and columns have no place here; the size comes from screenRect
// alone.
void GUILayout::BeginAreaWithContent(Rect screenRect, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckOnGUI();
    GUILayoutGroup* group = GUILayoutUtility::BeginLayoutArea(style, PlainGroupType());
    // Only the layout event records the area. In the others the group's rectangle is used as it
    // stands, so a screenRect changed between events has no effect until the next layout.
    if (LayoutNotNull(Event::get_current())->get_type() == EventType::Layout)
    {
        group->resetCoords = true;
        // Equal minimum and maximum pin the size: a screenRect 200 wide gives 200 for both.
        group->minWidth = group->maxWidth = screenRect.width;
        group->minHeight = group->maxHeight = screenRect.height;
        // Only the near corner comes from screenRect. The far corner keeps the group's own values,
        // and the wanted size is carried by the minimum and maximum fields set above.
        group->rect = Rect::MinMaxRect(screenRect.get_xMin(), screenRect.get_yMin(), group->rect.get_xMax(),
                                       group->rect.get_yMax());
    }
    GUI::BeginGroup(group->rect, content, style);
}

void GUILayout::EndArea()
{
    GUIUtility::CheckOnGUI();
    // Returns before both closing calls, so the layout group and the clip group are skipped
    // together, never just one of them.
    if (LayoutNotNull(Event::get_current())->get_type() == EventType::Used)
        return;
    GUILayoutUtility::EndLayoutGroup();
    GUI::EndGroup();
}

bool GUILayout::Toggle(bool value, GUIContent* content, Options* options)
{
    return DoToggle(value, content, Skin()->m_toggle, options);
}

bool GUILayout::DoToggle(bool value, GUIContent* content, GUIStyle* style, Options* options)
{
    // The rectangle is an argument, so the entry is recorded or read back before the control
    // itself runs. DoLabel and DoButton work the same way.
    return GUI::Toggle(GUILayoutUtility::GetRect(content, style, options), value, content, style);
}

float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, Options* options)
{
    GUISkin* skin = Skin();
    return DoHorizontalSlider(value, leftValue, rightValue, skin->m_horizontalSlider,
                              skin->m_horizontalSliderThumb, options);
}

float GUILayout::DoHorizontalSlider(float value, float leftValue, float rightValue, GUIStyle* slider,
                                    GUIStyle* thumb, Options* options)
{
    // The sample only gives the slider a size through the slider's style and is never drawn. It
    // sits in the shared scratch content, so it replaces a text put there by an earlier Temp call.
    GUIContent* sample = GUIContent::Temp(script_runtime::NewStringFromUtf8(kSliderSampleText));
    const Rect position = GUILayoutUtility::GetRect(sample, slider, options);
    return GUI::HorizontalSlider(position, value, leftValue, rightValue, slider, thumb);
}

void GUILayout::Label(ScriptingString* text, Options* options)
{
    // The scratch content is safe to pass on only as long as nothing calls Temp again before the
    // label is drawn.
    DoLabel(GUIContent::Temp(text), Skin()->m_label, options);
}

void GUILayout::DoLabel(GUIContent* content, GUIStyle* style, Options* options)
{
    GUI::LabelWithStyle(GUILayoutUtility::GetRect(content, style, options), content, style);
}

bool GUILayout::Button(ScriptingString* text, Options* options)
{
    return DoButton(GUIContent::Temp(text), Skin()->m_button, options);
}

bool GUILayout::ButtonWithStyle(ScriptingString* text, GUIStyle* style, Options* options)
{
    return DoButton(GUIContent::Temp(text), style, options);
}

bool GUILayout::ButtonWithContent(GUIContent* content, Options* options)
{
    return DoButton(content, Skin()->m_button, options);
}

bool GUILayout::DoButton(GUIContent* content, GUIStyle* style, Options* options)
{
    return GUI::ButtonWithStyle(GUILayoutUtility::GetRect(content, style, options), content, style);
}

// Several C++ methods share one script name, such as the three called Button; a script tells them
// apart by their parameters. The Do methods are registered as private, so scripts use them through
// the public calls. The text field calls are added by RegisterGUILayoutTextField.
void RegisterGUILayout(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    image.Class<GUILayout, ScriptingObject>("OxlenEngine", "GUILayout")
        .Method<&GUILayout::Width>("Width")
        .Method<&GUILayout::Height>("Height")
        .Method<&GUILayout::MaxWidth>("MaxWidth")
        .Method<&GUILayout::ExpandWidth>("ExpandWidth")
        .Method<&GUILayout::ExpandHeight>("ExpandHeight")
        .Method<&GUILayout::Space>("Space")
        .Method<&GUILayout::FlexibleSpace>("FlexibleSpace")
        .Method<&GUILayout::BeginHorizontal>("BeginHorizontal")
        .Method<&GUILayout::BeginHorizontalWithContent>("BeginHorizontal")
        .Method<&GUILayout::EndHorizontal>("EndHorizontal")
        .Method<&GUILayout::BeginVertical>("BeginVertical")
        .Method<&GUILayout::BeginVerticalWithContent>("BeginVertical")
        .Method<&GUILayout::EndVertical>("EndVertical")
        .Method<&GUILayout::BeginArea>("BeginArea")
        .Method<&GUILayout::BeginAreaWithContent>("BeginArea")
        .Method<&GUILayout::EndArea>("EndArea")
        .Method<&GUILayout::Toggle>("Toggle")
        .Method<&GUILayout::DoToggle>("DoToggle", kPrivate)
        .Method<&GUILayout::HorizontalSlider>("HorizontalSlider")
        .Method<&GUILayout::DoHorizontalSlider>("DoHorizontalSlider", kPrivate)
        .Method<&GUILayout::Label>("Label")
        .Method<&GUILayout::DoLabel>("DoLabel", kPrivate)
        .Method<&GUILayout::Button>("Button")
        .Method<&GUILayout::ButtonWithStyle>("Button")
        .Method<&GUILayout::ButtonWithContent>("Button")
        .Method<&GUILayout::DoButton>("DoButton", kPrivate);
}
} // namespace OxlenEngine
