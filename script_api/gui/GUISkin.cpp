/*
 * Keeps a skin's slot styles and custom styles and finds them by name through a cache of two
 * parallel arrays, m_StyleNames and m_Styles, whose first m_StyleCount entries are in use. The
 * skin's setters store their value and call Apply, which rebuilds the whole cache; FindStyle and
 * GetEnumerator build it themselves when there is none yet. GetStyle goes through FindStyle and
 * falls back to one error style shared by all skins. MakeCurrent records the skin in a static that
 * set_font checks before touching the default font.
 */
#include "script_api/gui/GUISkin.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/debug/Debug.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIStyleState.h"
#include "script_api/text/Font.h"

#include <string>

namespace OxlenEngine
{
namespace
{
// Entries are used by position: Internal_GetCursorFlashSpeed reads entry 0, so a new entry belongs
// at the end. The binding starts empty.
NamedBindingSlot g_GUISettingsBindings[] = {
    {"OxlenEngine.GUISettings::Internal_GetCursorFlashSpeed()", {}},
};

// Each slot's property and registration names, in slot order 1 to 20.
struct SkinSlot
{
    // A pointer to member, so one table serves every skin: Slot applies it to the skin at hand.
    GUIStyle* GUISkin::*member;
    // Written in lower case, while lookups ignore case: a script asking for "textField" finds
    // "textfield".
    const char* registrationName;
};

// A row's position is the slot number the accessors below pass as a literal, so rows cannot be
// reordered alone: row 6 is the window, and GetWindow asks for Slot(6). A missing row would still
// compile and leave a null member pointer at the end.
constexpr SkinSlot kSlots[GUISkin::kSlotCount] = {
    {&GUISkin::m_box, "box"},
    {&GUISkin::m_button, "button"},
    {&GUISkin::m_toggle, "toggle"},
    {&GUISkin::m_label, "label"},
    {&GUISkin::m_textField, "textfield"},
    {&GUISkin::m_textArea, "textarea"},
    {&GUISkin::m_window, "window"},
    {&GUISkin::m_horizontalSlider, "horizontalslider"},
    {&GUISkin::m_horizontalSliderThumb, "horizontalsliderthumb"},
    {&GUISkin::m_verticalSlider, "verticalslider"},
    {&GUISkin::m_verticalSliderThumb, "verticalsliderthumb"},
    {&GUISkin::m_horizontalScrollbar, "horizontalscrollbar"},
    {&GUISkin::m_horizontalScrollbarThumb, "horizontalscrollbarthumb"},
    {&GUISkin::m_horizontalScrollbarLeftButton, "horizontalscrollbarleftbutton"},
    {&GUISkin::m_horizontalScrollbarRightButton, "horizontalscrollbarrightbutton"},
    {&GUISkin::m_verticalScrollbar, "verticalscrollbar"},
    {&GUISkin::m_verticalScrollbarThumb, "verticalscrollbarthumb"},
    {&GUISkin::m_verticalScrollbarUpButton, "verticalscrollbarupbutton"},
    {&GUISkin::m_verticalScrollbarDownButton, "verticalscrollbardownbutton"},
    {&GUISkin::m_scrollView, "scrollview"},
};

// The order slots are filled and cached in: 1, 2, 3, 4, 7, 5, 6, 8, 9, 10 ... 20 (zero-based here).
constexpr int32_t kSlotOrder[GUISkin::kSlotCount] = {0,  1,  2,  3,  6,  4,  5,  7,  8,  9,
                                                     10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// Compares UTF-16 units with only A to Z folded, so "Button" equals "BUTTON", but accented
// capitals stay different from their small letters.
bool SameNameIgnoringCase(const ScriptingString* a, const ScriptingString* b)
{
    // Two nulls are the same name; null and a string are not. Strings of different lengths cannot
    // share a pointer, so they give false here.
    if (a == nullptr || b == nullptr || a->length != b->length)
        return a == b;
    const auto lower = [](char16_t unit)
    { return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit; };
    for (int32_t i = 0; i < a->length; ++i)
        if (lower(a->Characters()[i]) != lower(b->Characters()[i]))
            return false;
    return true;
}

// Construct is called explicitly after New, as for the settings in GUISkin::Construct.
GUIStyle* NewStyle()
{
    auto* style = script_runtime::New<GUIStyle>();
    style->Construct();
    return style;
}

// Turns null into empty text, so that GetStyle can build its warning from a missing name.
std::string TextOf(ScriptingString* text)
{
    return text != nullptr ? script_runtime::StringToUtf8(text) : std::string();
}

// The accessor pairs from here on are free functions, one pair per slot, because registration
// takes each function as a template argument and so needs a distinct one per property. A getter
// returns the field as it is, which is null for an unfilled slot until the cache is first built.
GUIStyle* GetBox(GUISkin* skin)
{
    return skin->Slot(0);
}

// Setting through SetSlot rebuilds the cache, which also renames the given style to the slot's
// registration name, here "box".
void SetBox(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(0, style);
}

GUIStyle* GetButton(GUISkin* skin)
{
    return skin->Slot(1);
}

void SetButton(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(1, style);
}

GUIStyle* GetToggle(GUISkin* skin)
{
    return skin->Slot(2);
}

void SetToggle(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(2, style);
}

GUIStyle* GetLabel(GUISkin* skin)
{
    return skin->Slot(3);
}

void SetLabel(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(3, style);
}

GUIStyle* GetTextField(GUISkin* skin)
{
    return skin->Slot(4);
}

void SetTextField(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(4, style);
}

GUIStyle* GetTextArea(GUISkin* skin)
{
    return skin->Slot(5);
}

void SetTextArea(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(5, style);
}

// The number is the position in kSlots, not in the caching order: the window is slot 6, yet
// kSlotOrder handles it fifth, ahead of the two text slots.
GUIStyle* GetWindow(GUISkin* skin)
{
    return skin->Slot(6);
}

void SetWindow(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(6, style);
}

GUIStyle* GetHorizontalSlider(GUISkin* skin)
{
    return skin->Slot(7);
}

void SetHorizontalSlider(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(7, style);
}

GUIStyle* GetHorizontalSliderThumb(GUISkin* skin)
{
    return skin->Slot(8);
}

void SetHorizontalSliderThumb(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(8, style);
}

GUIStyle* GetVerticalSlider(GUISkin* skin)
{
    return skin->Slot(9);
}

void SetVerticalSlider(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(9, style);
}

GUIStyle* GetVerticalSliderThumb(GUISkin* skin)
{
    return skin->Slot(10);
}

void SetVerticalSliderThumb(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(10, style);
}

// Slots 11 to 14 are the horizontal scrollbar's parts and 15 to 18 the vertical one's, in matching
// order: bar, thumb, left or up button, right or down button.
GUIStyle* GetHorizontalScrollbar(GUISkin* skin)
{
    return skin->Slot(11);
}

void SetHorizontalScrollbar(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(11, style);
}

GUIStyle* GetHorizontalScrollbarThumb(GUISkin* skin)
{
    return skin->Slot(12);
}

void SetHorizontalScrollbarThumb(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(12, style);
}

GUIStyle* GetHorizontalScrollbarLeftButton(GUISkin* skin)
{
    return skin->Slot(13);
}

void SetHorizontalScrollbarLeftButton(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(13, style);
}

GUIStyle* GetHorizontalScrollbarRightButton(GUISkin* skin)
{
    return skin->Slot(14);
}

void SetHorizontalScrollbarRightButton(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(14, style);
}

GUIStyle* GetVerticalScrollbar(GUISkin* skin)
{
    return skin->Slot(15);
}

void SetVerticalScrollbar(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(15, style);
}

GUIStyle* GetVerticalScrollbarThumb(GUISkin* skin)
{
    return skin->Slot(16);
}

void SetVerticalScrollbarThumb(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(16, style);
}

GUIStyle* GetVerticalScrollbarUpButton(GUISkin* skin)
{
    return skin->Slot(17);
}

void SetVerticalScrollbarUpButton(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(17, style);
}

GUIStyle* GetVerticalScrollbarDownButton(GUISkin* skin)
{
    return skin->Slot(18);
}

void SetVerticalScrollbarDownButton(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(18, style);
}

GUIStyle* GetScrollView(GUISkin* skin)
{
    return skin->Slot(19);
}

// Slot 19 is the last. One more slot would need a larger kSlotCount, a row in kSlots, an entry in
// kSlotOrder, a field and a registered accessor pair.
void SetScrollView(GUISkin* skin, GUIStyle* style)
{
    skin->SetSlot(19, style);
}

} // namespace

// Gives a view of the live table, not a copy, so a binding written through the span is the one
// Internal_GetCursorFlashSpeed calls.
std::span<NamedBindingSlot> GUISettingsBindingSlots()
{
    return g_GUISettingsBindings;
}

void GUISettings::Construct()
{
    m_DoubleClickSelectsWord = true;
    m_TripleClickSelectsLine = true;
    m_CursorColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Negative stands for "not set", so a new skin follows the platform.
    m_CursorFlashSpeed = -1.0f;
    m_SelectionColor = Color{0.5f, 0.5f, 1.0f, 1.0f};
}

float GUISettings::get_cursorFlashSpeed()
{
    // 0 counts as a set value and is returned, while -1 goes to the binding. A NaN fails the
    // comparison and goes there too.
    return m_CursorFlashSpeed >= 0.0f ? m_CursorFlashSpeed : Internal_GetCursorFlashSpeed();
}

float GUISettings::Internal_GetCursorFlashSpeed()
{
    // Get yields a pointer of the named function type and the last parentheses call it. The slot
    // must be bound by then, with a function of this signature.
    return g_GUISettingsBindings[0].Get<float (*)()>()();
}

void SkinChangedDelegate::Invoke()
{
    InvokeWithArguments(nullptr);
}

// Leaves the slots unfilled; they get their styles in the first BuildStyleCache, for example from
// OnEnable.
void GUISkin::Construct()
{
    m_Settings = script_runtime::New<GUISettings>();
    m_Settings->Construct();
    ScriptableObject::Construct();
    // The single entry stays null and BuildStyleCache skips null entries, so a new skin caches
    // just its slots.
    m_CustomStyles = static_cast<ScriptingArrayOf<GUIStyle*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<GUIStyle>(), 1));
}

void GUISkin::OnEnable()
{
    Apply();
}

void GUISkin::set_font(Font* value)
{
    m_Font = value;
    // The default font is global, so only the current skin changes it at once; another skin's font
    // takes effect when MakeCurrent is called on it.
    if (Object::op_Equality(current, this))
        GUIStyle::SetDefaultFont(m_Font);
    Apply();
}

// Returns a reference to the field itself: writing through it changes the skin but leaves the
// cache as it was, which is why setters use SetSlot. The index goes straight into kSlots and must
// be 0 to 19.
GUIStyle*& GUISkin::Slot(int32_t slot)
{
    return this->*kSlots[slot].member;
}

void GUISkin::SetSlot(int32_t slot, GUIStyle* style)
{
    // Null is accepted: the rebuild in Apply puts a new style in its place, so setting null resets
    // the slot.
    Slot(slot) = style;
    Apply();
}

// Keeps the given array, not a copy. Changing an element in place does not call Apply, so the
// cache shows that change only after the next rebuild.
void GUISkin::set_customStyles(ScriptingArrayOf<GUIStyle*>* value)
{
    m_CustomStyles = value;
    Apply();
}

// Created on first use and then shared through a static. The stretching and the red text are set
// by BuildStyleCache, not here.
GUIStyle* GUISkin::get_error()
{
    if (ms_Error == nullptr)
        ms_Error = NewStyle();
    return ms_Error;
}

void GUISkin::Apply()
{
    // Only a message: the build below still runs and treats a null array as one without entries.
    if (m_CustomStyles == nullptr)
        Debug::Log(script_runtime::NewStringFromUtf8(
            "The skin's custom styles are null: only its slots are found."));
    BuildStyleCache();
}

// Stores the slots first and the custom styles second, so a custom style with a slot's name takes
// over that cache entry. With a custom style named "Button", FindStyle gives the custom one for
// "button", while the button property still gives the slot's style.
void GUISkin::BuildStyleCache()
{
    // All slots are filled before any is stored, since the storing loop calls set_name on each
    // slot's style without a null check.
    for (int32_t slot : kSlotOrder)
        if (Slot(slot) == nullptr)
            Slot(slot) = NewStyle();
    const uint32_t customCount = m_CustomStyles != nullptr ? m_CustomStyles->length : 0;
    // The upper limit, reached when no name repeats: 3 custom styles give room for 23 entries.
    // Null entries and repeated names leave places unused at the end, so readers must stop at
    // m_StyleCount, not at the array length.
    const uint32_t capacity = kSlotCount + customCount;
    m_StyleNames = static_cast<ScriptingArrayOf<ScriptingString*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<ScriptingString>(), capacity));
    m_Styles = static_cast<ScriptingArrayOf<GUIStyle*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<GUIStyle>(), capacity));
    // Reset before the first store, which searches the entries below this count and appends at it.
    m_StyleCount = 0;
    // Appends a pair or, if the name is already there in any letter case, replaces only the style;
    // the entry keeps its place and its first spelling.
    const auto store = [this](ScriptingString* name, GUIStyle* style)
    {
        for (int32_t i = 0; i < m_StyleCount; ++i)
            if (SameNameIgnoringCase((*m_StyleNames)[i], name))
            {
                (*m_Styles)[i] = style;
                return;
            }
        (*m_StyleNames)[m_StyleCount] = name;
        (*m_Styles)[m_StyleCount] = style;
        ++m_StyleCount;
    };
    // This order is also the enumeration order: box, button, toggle, label, window, textfield,
    // textarea and so on.
    for (int32_t slot : kSlotOrder)
    {
        ScriptingString* name = script_runtime::NewStringFromUtf8(kSlots[slot].registrationName);
        store(name, Slot(slot));
        // Renames the style object itself. One style put in both slots 4 and 6 is cached under
        // both names but ends up called "textfield", as slot 6 comes first in kSlotOrder.
        Slot(slot)->set_name(name);
    }
    // Names are read once, here, after the slots' styles were renamed. A custom style renamed
    // later is still found under its old name until the next build.
    for (uint32_t i = 0; i < customCount; ++i)
        if (GUIStyle* custom = (*m_CustomStyles)[i])
            store(custom->get_name(), custom);
    // Applied again on every build of any skin, so a script's changes to these two properties of
    // the shared style do not last.
    GUIStyle* error = get_error();
    error->set_stretchHeight(true);
    error->get_normal()->set_textColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
}

GUIStyle* GUISkin::FindStyle(ScriptingString* styleName)
{
    // The engine's equality also counts a destroyed object as null, which a plain pointer test
    // would miss.
    if (Object::op_Equality(this, nullptr))
    {
        Debug::LogError(
            script_runtime::NewStringFromUtf8("The skin is destroyed: no style can be found in it."));
        return nullptr;
    }
    // Covers a lookup made before OnEnable or a setter has built the cache.
    if (m_Styles == nullptr)
        BuildStyleCache();
    // A linear search; names are unique in the cache, so the first match is the only one.
    for (int32_t i = 0; i < m_StyleCount; ++i)
        if (SameNameIgnoringCase((*m_StyleNames)[i], styleName))
            return (*m_Styles)[i];
    return nullptr;
}

GUIStyle* GUISkin::GetStyle(ScriptingString* styleName)
{
    if (GUIStyle* found = FindStyle(styleName))
        return found;
    Event* event = Event::get_current();
    // The warning shows the event type as its number, or "none" when there is no current event.
    const std::string eventType =
        event != nullptr ? std::to_string(static_cast<int32_t>(event->get_type())) : "none";
    Debug::LogWarning(script_runtime::NewStringFromUtf8(
        ("Unable to find style '" + TextOf(styleName) + "' in skin '" + TextOf(get_name()) + "' " + eventType)
            .c_str()));
    // Callers get a usable style instead of null; code that must know whether the name exists
    // needs FindStyle.
    return get_error();
}

void GUISkin::MakeCurrent()
{
    // Set before the delegate runs, so handlers that read it already see this skin. They are
    // called even if the skin was current before.
    current = this;
    GUIStyle::SetDefaultFont(m_Font);
    if (m_SkinChanged != nullptr)
        m_SkinChanged->Invoke();
}

script_runtime::ScriptIterator GUISkin::GetEnumerator()
{
    if (m_Styles == nullptr)
        BuildStyleCache();
    // The array and count are taken once. A rebuild during the enumeration allocates new arrays,
    // so the loop goes on over the old list and does not mix the two.
    ScriptingArrayOf<GUIStyle*>* styles = m_Styles;
    const int32_t count = m_StyleCount;
    for (int32_t i = 0; i < count; ++i)
        co_yield (*styles)[i];
}

void RegisterGUISkin(script_runtime::ImageBuilder& image)
{
    // Each FieldAttribute call belongs to the Field just before it, so the pairs must stay
    // together. SerializeField is looked up by name and has to be in the image already.
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    // The stored fields: the settings' five, and the skin's font, slots, custom styles and settings.
    ScriptingClass* serializeField = image.GetImage().FindClass("OxlenEngine", "SerializeField");
    image
        .Class<GUISettings, ScriptingObject>("OxlenEngine", "GUISettings",
                                             kTypeAttributePublic | kTypeAttributeSealed |
                                                 kTypeAttributeSerializable)
        .Field<&GUISettings::m_DoubleClickSelectsWord>("m_DoubleClickSelectsWord", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISettings::m_TripleClickSelectsLine>("m_TripleClickSelectsLine", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISettings::m_CursorColor>("m_CursorColor", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISettings::m_CursorFlashSpeed>("m_CursorFlashSpeed", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISettings::m_SelectionColor>("m_SelectionColor", kPrivate)
        .FieldAttribute(serializeField)
        .Constructor<&GUISettings::Construct>()
        .Method<&GUISettings::get_doubleClickSelectsWord>("get_doubleClickSelectsWord")
        .Method<&GUISettings::get_tripleClickSelectsLine>("get_tripleClickSelectsLine")
        .Method<&GUISettings::get_cursorColor>("get_cursorColor")
        .Method<&GUISettings::get_cursorFlashSpeed>("get_cursorFlashSpeed")
        .Method<&GUISettings::get_selectionColor>("get_selectionColor")
        .Method<&GUISettings::Internal_GetCursorFlashSpeed>("Internal_GetCursorFlashSpeed",
                                                            kMethodAttributePrivate);
    // Kept in a variable because the delegate registered at the end needs this class as its outer
    // class.
    auto builder = image.Class<GUISkin, ScriptableObject>(
        "OxlenEngine", "GUISkin", kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    // The three cache fields further down are marked as not serialized instead: they can be
    // derived from the stored slots and custom styles, and are rebuilt after loading.
    builder.Field<&GUISkin::m_Font>("m_Font", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_box>("m_box", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_button>("m_button", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_toggle>("m_toggle", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_label>("m_label", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_textField>("m_textField", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_textArea>("m_textArea", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_window>("m_window", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_horizontalSlider>("m_horizontalSlider", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_horizontalSliderThumb>("m_horizontalSliderThumb", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_verticalSlider>("m_verticalSlider", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_verticalSliderThumb>("m_verticalSliderThumb", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_horizontalScrollbar>("m_horizontalScrollbar", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_horizontalScrollbarThumb>("m_horizontalScrollbarThumb", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_horizontalScrollbarLeftButton>("m_horizontalScrollbarLeftButton", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_horizontalScrollbarRightButton>("m_horizontalScrollbarRightButton", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_verticalScrollbar>("m_verticalScrollbar", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_verticalScrollbarThumb>("m_verticalScrollbarThumb", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_verticalScrollbarUpButton>("m_verticalScrollbarUpButton", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_verticalScrollbarDownButton>("m_verticalScrollbarDownButton", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_scrollView>("m_scrollView", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_CustomStyles>("m_CustomStyles", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_Settings>("m_Settings", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&GUISkin::m_StyleNames>("m_StyleNames", kPrivate | kFieldAttributeNotSerialized)
        .Field<&GUISkin::m_Styles>("m_Styles", kPrivate | kFieldAttributeNotSerialized)
        .Field<&GUISkin::m_StyleCount>("m_StyleCount", kPrivate | kFieldAttributeNotSerialized)
        .StaticField("current", &GUISkin::current, kPrivateStatic)
        .StaticField("m_SkinChanged", &GUISkin::m_SkinChanged, kPrivateStatic)
        .StaticField("ms_Error", &GUISkin::ms_Error, kPrivateStatic)
        .Constructor<&GUISkin::Construct>()
        .Method<&GUISkin::OnEnable>("OnEnable", kMethodAttributePrivate)
        .Method<&GUISkin::get_font>("get_font")
        .Method<&GUISkin::set_font>("set_font")
        .InstanceFunction<&GetBox>("get_box")
        .InstanceFunction<&SetBox>("set_box")
        .InstanceFunction<&GetButton>("get_button")
        .InstanceFunction<&SetButton>("set_button")
        .InstanceFunction<&GetToggle>("get_toggle")
        .InstanceFunction<&SetToggle>("set_toggle")
        .InstanceFunction<&GetLabel>("get_label")
        .InstanceFunction<&SetLabel>("set_label")
        .InstanceFunction<&GetTextField>("get_textField")
        .InstanceFunction<&SetTextField>("set_textField")
        .InstanceFunction<&GetTextArea>("get_textArea")
        .InstanceFunction<&SetTextArea>("set_textArea")
        .InstanceFunction<&GetWindow>("get_window")
        .InstanceFunction<&SetWindow>("set_window")
        .InstanceFunction<&GetHorizontalSlider>("get_horizontalSlider")
        .InstanceFunction<&SetHorizontalSlider>("set_horizontalSlider")
        .InstanceFunction<&GetHorizontalSliderThumb>("get_horizontalSliderThumb")
        .InstanceFunction<&SetHorizontalSliderThumb>("set_horizontalSliderThumb")
        .InstanceFunction<&GetVerticalSlider>("get_verticalSlider")
        .InstanceFunction<&SetVerticalSlider>("set_verticalSlider")
        .InstanceFunction<&GetVerticalSliderThumb>("get_verticalSliderThumb")
        .InstanceFunction<&SetVerticalSliderThumb>("set_verticalSliderThumb")
        .InstanceFunction<&GetHorizontalScrollbar>("get_horizontalScrollbar")
        .InstanceFunction<&SetHorizontalScrollbar>("set_horizontalScrollbar")
        .InstanceFunction<&GetHorizontalScrollbarThumb>("get_horizontalScrollbarThumb")
        .InstanceFunction<&SetHorizontalScrollbarThumb>("set_horizontalScrollbarThumb")
        .InstanceFunction<&GetHorizontalScrollbarLeftButton>("get_horizontalScrollbarLeftButton")
        .InstanceFunction<&SetHorizontalScrollbarLeftButton>("set_horizontalScrollbarLeftButton")
        .InstanceFunction<&GetHorizontalScrollbarRightButton>("get_horizontalScrollbarRightButton")
        .InstanceFunction<&SetHorizontalScrollbarRightButton>("set_horizontalScrollbarRightButton")
        .InstanceFunction<&GetVerticalScrollbar>("get_verticalScrollbar")
        .InstanceFunction<&SetVerticalScrollbar>("set_verticalScrollbar")
        .InstanceFunction<&GetVerticalScrollbarThumb>("get_verticalScrollbarThumb")
        .InstanceFunction<&SetVerticalScrollbarThumb>("set_verticalScrollbarThumb")
        .InstanceFunction<&GetVerticalScrollbarUpButton>("get_verticalScrollbarUpButton")
        .InstanceFunction<&SetVerticalScrollbarUpButton>("set_verticalScrollbarUpButton")
        .InstanceFunction<&GetVerticalScrollbarDownButton>("get_verticalScrollbarDownButton")
        .InstanceFunction<&SetVerticalScrollbarDownButton>("set_verticalScrollbarDownButton")
        .InstanceFunction<&GetScrollView>("get_scrollView")
        .InstanceFunction<&SetScrollView>("set_scrollView")
        .Method<&GUISkin::get_customStyles>("get_customStyles")
        .Method<&GUISkin::set_customStyles>("set_customStyles")
        .Method<&GUISkin::get_settings>("get_settings")
        .Method<&GUISkin::get_error>("get_error")
        .Method<&GUISkin::Apply>("Apply", kMethodAttributePrivate)
        .Method<&GUISkin::BuildStyleCache>("BuildStyleCache", kMethodAttributePrivate)
        .Method<&GUISkin::FindStyle>("FindStyle")
        .Method<&GUISkin::GetStyle>("GetStyle")
        .Method<&GUISkin::MakeCurrent>("MakeCurrent", kMethodAttributePrivate)
        .Method<&GUISkin::GetEnumerator>("GetEnumerator");
    // As a nested type it has an empty namespace and is reached through GUISkin.
    RegisterDelegateClass<SkinChangedDelegate>(image, "", "SkinChangedDelegate").NestedIn(builder.Get());
}
} // namespace OxlenEngine
