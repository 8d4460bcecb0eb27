#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/events/SerializableEvents.h"
#include "ui_package/controls/Selectable.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Canvas;
struct Sprite;
} // namespace OxlenEngine

namespace UIPackage
{
struct BaseEventData;
struct FloatTween;
struct Image;
struct PointerEventData;
struct Text;
struct Toggle;
template <typename T> struct TweenRunner;

// One option of a dropdown: a text and an image, either may be null.
struct OptionData : ScriptingObject
{
    ScriptingString* m_Text;
    OxlenEngine::Sprite* m_Image;

    void Construct() {}
    void ConstructWithText(ScriptingString* text) { m_Text = text; }
    void ConstructWithImage(OxlenEngine::Sprite* image) { m_Image = image; }
    void ConstructWithTextAndImage(ScriptingString* text, OxlenEngine::Sprite* image);

    ScriptingString* get_text() { return m_Text; }
    void set_text(ScriptingString* value) { m_Text = value; }
    OxlenEngine::Sprite* get_image() { return m_Image; }
    void set_image(OxlenEngine::Sprite* value) { m_Image = value; }
};

// The options of a dropdown as they are stored.
struct OptionDataList : ScriptingObject
{
    ScriptingList<OptionData*>* m_Options;

    // An empty list.
    void Construct();
    ScriptingList<OptionData*>* get_options() { return m_Options; }
    void set_options(ScriptingList<OptionData*>* value) { m_Options = value; }
};

// The event of a dropdown's new value.
struct DropdownEvent : OxlenEngine::SerializableEvent<int32_t>
{
};

// The component on each item of an open dropdown's list: its label, image, rect and toggle. A pointer
// entering it selects it; a cancel on it closes the dropdown above it.
struct DropdownItem : OxlenEngine::MonoBehaviour
{
    Text* m_Text;
    Image* m_Image;
    OxlenEngine::RectTransform* m_RectTransform;
    Toggle* m_Toggle;

    Text* get_text() { return m_Text; }
    void set_text(Text* value) { m_Text = value; }
    Image* get_image() { return m_Image; }
    void set_image(Image* value) { m_Image = value; }
    OxlenEngine::RectTransform* get_rectTransform() { return m_RectTransform; }
    void set_rectTransform(OxlenEngine::RectTransform* value) { m_RectTransform = value; }
    Toggle* get_toggle() { return m_Toggle; }
    void set_toggle(Toggle* value) { m_Toggle = value; }

    virtual void OnPointerEnter(PointerEventData* eventData);
    virtual void OnCancel(BaseEventData* eventData);
};

// A selectable that shows the selected option in a caption and, when clicked or submitted, opens a list of
// the options built from its inactive template: one toggle item per option, drawn above the canvas by the
// list's own sorting canvas, over a transparent blocker that closes the list when clicked. Choosing an item
// sets the value, reports it and closes the list with a short fade.
struct Dropdown : Selectable
{
    // The fade of the list, in and out, and the delay of its destruction after closing.
    static constexpr float kFadeDuration = 0.15f;
    // The sorting order of the list's canvas; the blocker sorts one below it.
    static constexpr int32_t kListSortingOrder = 30000;

    OxlenEngine::RectTransform* m_Template;
    Text* m_CaptionText;
    Image* m_CaptionImage;
    Text* m_ItemText;
    Image* m_ItemImage;
    int32_t m_Value;
    OptionDataList* m_Options;
    DropdownEvent* m_OnValueChanged;
    OxlenEngine::GameObject* m_Dropdown;
    OxlenEngine::GameObject* m_Blocker;
    ScriptingList<DropdownItem*>* m_Items;
    TweenRunner<FloatTween>* m_AlphaTweenRunner;
    bool validTemplate;

    // A selectable with no options, value 0 and a new event.
    void Construct();

    OxlenEngine::RectTransform* get_template() { return m_Template; }
    void set_template(OxlenEngine::RectTransform* value);
    Text* get_captionText() { return m_CaptionText; }
    void set_captionText(Text* value);
    Image* get_captionImage() { return m_CaptionImage; }
    void set_captionImage(Image* value);
    Text* get_itemText() { return m_ItemText; }
    void set_itemText(Text* value);
    Image* get_itemImage() { return m_ItemImage; }
    void set_itemImage(Image* value);
    ScriptingList<OptionData*>* get_options() { return m_Options->m_Options; }
    void set_options(ScriptingList<OptionData*>* value);
    DropdownEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(DropdownEvent* value) { m_OnValueChanged = value; }
    int32_t get_value() { return m_Value; }
    // While playing, nothing for the current value or without options; otherwise the value kept within the
    // options, shown and reported.
    void set_value(int32_t value);

    // The runner of the list's fade, the caption image shown only with a sprite, the template inactive.
    void Awake() override;
    // The caption shows the option of the value, kept within the options; nothing without options.
    void RefreshShownValue();

    virtual void OnPointerClick(PointerEventData* eventData);
    virtual void OnSubmit(BaseEventData* eventData);
    virtual void OnCancel(BaseEventData* eventData);

    // Opens the list under the nearest active canvas, unless the dropdown is inactive, not interactable,
    // already open (or still closing), or its template is not valid.
    void Show();
    // Fades the list out and destroys it after the fade's time of game time; the blocker goes at once; the
    // dropdown itself is selected.
    void Hide();

    virtual OxlenEngine::GameObject* CreateBlocker(OxlenEngine::Canvas* rootCanvas);
    virtual void DestroyBlocker(OxlenEngine::GameObject* blocker);
    virtual OxlenEngine::GameObject* CreateDropdownList(OxlenEngine::GameObject* listTemplate);
    virtual void DestroyDropdownList(OxlenEngine::GameObject* dropdownList);
    virtual DropdownItem* CreateItem(DropdownItem* itemTemplate);
    virtual void DestroyItem(DropdownItem* item);

    // The template checked (one error for the first problem found) and made ready: its item gets a
    // dropdown item, the template a sorting canvas, a graphic raycaster and a canvas group.
    void SetupTemplate();
    // A new item of the option below the template item's parent, named by its place and text.
    DropdownItem* AddItem(OptionData* data, DropdownItem* itemTemplate, ScriptingList<DropdownItem*>* items);
    // The value of the toggle's item (its child index less the item template's place), then the list closed.
    void OnSelectItem(Toggle* toggle);
    // The list's alpha from start to end over the duration, whatever the time scale; nothing when they are
    // equal. The short form starts from the list's alpha.
    void AlphaFadeList(float duration, float start, float end);
    void AlphaFadeListTo(float duration, float alpha);
    void SetAlpha(float alpha);
    // Waits the delay of game time, then destroys the items and the list.
    script_runtime::ScriptIterator DelayedDestroyDropdownList(float delay);

    // The game object's component of the type, added first when it has none.
    template <typename T> static T* GetOrAddComponent(OxlenEngine::GameObject* gameObject);
};

// The listener an item's toggle reports its state to: it hands the toggle to its dropdown.
struct DropdownItemSelection : ScriptingObject
{
    Dropdown* dropdown;
    Toggle* toggle;

    void Selected(bool isOn);
};

void RegisterDropdown(script_runtime::ImageBuilder& image);
} // namespace UIPackage
