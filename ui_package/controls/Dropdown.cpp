/*
 * Opens a list of options on a click or submit, lets one be picked and closes the list again. Show
 * has the template prepared by SetupTemplate, copies it, adds an item per option, fits and fades
 * in the copy and lays a transparent button behind it. An item's toggle reports to OnSelectItem,
 * which stores the index through set_value and calls Hide; the blocker and a cancel lead to Hide
 * too. m_Dropdown stays set until the delayed destruction after the fade, so no second list opens
 * before then.
 */
#include "ui_package/controls/Dropdown.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/debug/Debug.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/events/EventAction.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/sprites/Sprites.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/controls/Button.h"
#include "ui_package/controls/ControlAttributes.h"
#include "ui_package/controls/Toggle.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/GraphicRaycaster.h"
#include "ui_package/core/ListPool.h"
#include "ui_package/core/Text.h"
#include "ui_package/core/Tweens.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventInterfaces.h"
#include "ui_package/event_system/EventSystem.h"
#include "ui_package/images/Image.h"

#include <string>

namespace UIPackage
{
namespace api = OxlenEngine;

namespace
{
// The value within 0 .. count - 1 as the script clamp gives it: below 0 is 0, else above the top the top,
// so without options a positive value becomes -1.
int32_t ClampToOptions(int32_t value, int32_t count)
{
    if (value < 0)
        return 0;
    // With 3 options 5 becomes 2 and 1 stays 1. With none the top is -1, so 0 also gives -1;
    // callers that index the list must rule out an empty one first.
    return value > count - 1 ? count - 1 : value;
}

// Script methods for the delegates made below, looked up at first use and kept. RegisterDropdown
// clears them, so that the next use finds the method of the newly registered class.
ScriptingMethod g_SetAlpha = nullptr;
ScriptingMethod g_Hide = nullptr;
ScriptingMethod g_ItemSelected = nullptr;
} // namespace

void OptionData::ConstructWithTextAndImage(ScriptingString* text, api::Sprite* image)
{
    m_Text = text;
    m_Image = image;
}

void OptionDataList::Construct()
{
    m_Options = script_runtime::New<ScriptingList<OptionData*>>();
}

// Hovering an item selects it, so the pointer and keyboard navigation share one current item.
void DropdownItem::OnPointerEnter(PointerEventData*)
{
    EventSystem* current = EventSystem::get_current();
    // Without a current event system the script form raises, rather than reading through null.
    if (current == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    current->SetSelectedGameObjectWithCache(get_gameObject());
}

void DropdownItem::OnCancel(BaseEventData*)
{
    // While the list is open the selection sits on an item, so a cancel arrives here and is passed
    // up to the dropdown. Without a dropdown among the parents nothing happens.
    Dropdown* dropdown = GetComponentInParent<Dropdown>();
    if (IsAlive(dropdown))
        dropdown->Hide();
}

// The delegate's target: it holds the dropdown and the toggle that the event itself does not pass.
// The new state is ignored, since OnSelectItem reads it from the toggle.
void DropdownItemSelection::Selected(bool)
{
    dropdown->OnSelectItem(toggle);
}

// The own fields are filled before the base constructor runs, the order in which script field
// initialisers run. The option list and the event need their own Construct after New.
void Dropdown::Construct()
{
    m_Options = script_runtime::New<OptionDataList>();
    m_Options->Construct();
    m_OnValueChanged = script_runtime::New<DropdownEvent>();
    m_OnValueChanged->Construct();
    m_Items = script_runtime::New<ScriptingList<DropdownItem*>>();
    Selectable::Construct();
}

void Dropdown::set_template(api::RectTransform* value)
{
    m_Template = value;
    RefreshShownValue();
}

void Dropdown::set_captionText(Text* value)
{
    // Stored before the refresh, which then writes the current option into the new caption at once
    // instead of at the next change of value.
    m_CaptionText = value;
    RefreshShownValue();
}

void Dropdown::set_captionImage(Image* value)
{
    m_CaptionImage = value;
    RefreshShownValue();
}

void Dropdown::set_itemText(Text* value)
{
    m_ItemText = value;
    RefreshShownValue();
}

void Dropdown::set_itemImage(Image* value)
{
    m_ItemImage = value;
    RefreshShownValue();
}

void Dropdown::set_options(ScriptingList<OptionData*>* value)
{
    // Replaces the list inside the holder, not the holder. m_Value is left alone: with m_Value 4
    // and a new list of 2, the caption shows option 1 while m_Value stays 4.
    m_Options->m_Options = value;
    RefreshShownValue();
}

void Dropdown::set_value(int32_t value)
{
    const int32_t count = get_options()->GetCount();
    // During play, setting the same value or having no options changes nothing and raises no
    // event. Outside play the call always goes on. The raw value is compared, before clamping:
    // with 3 options and m_Value 2, setting 7 passes this test, is clamped to 2 and still raises
    // the event.
    if (api::Application::get_isPlaying() && (value == m_Value || count == 0))
        return;
    // The value is stored first because the refresh reads it, and the event comes last so that
    // listeners find both the value and the caption up to date.
    m_Value = ClampToOptions(value, count);
    RefreshShownValue();
    m_OnValueChanged->Invoke(m_Value);
}

void Dropdown::Awake()
{
    Selectable::Awake();
    // The runner is made here and not in Construct, so the list can fade only after Awake has run.
    m_AlphaTweenRunner = FloatTweenRunner::Make();
    m_AlphaTweenRunner->Init(this);
    if (IsAlive(m_CaptionImage))
        m_CaptionImage->set_enabled(IsAlive(m_CaptionImage->get_sprite()));
    // The template is only a pattern to copy, so it stays hidden until Show needs it.
    if (IsAlive(m_Template))
        m_Template->get_gameObject()->SetActive(false);
}

void Dropdown::RefreshShownValue()
{
    ScriptingList<OptionData*>* options = get_options();
    // Without options the caption keeps what it last showed; returning here also keeps the index
    // below from being -1.
    if (options->GetCount() == 0)
        return;
    // Clamped for display only, without writing m_Value back. A null entry is allowed and shows as
    // empty text and no picture.
    OptionData* data = (*options)[ClampToOptions(m_Value, options->GetCount())];
    if (IsAlive(m_CaptionText))
        m_CaptionText->set_text(data != nullptr && data->m_Text != nullptr
                                    ? data->m_Text
                                    : script_runtime::NewStringFromUtf8(""));
    if (IsAlive(m_CaptionImage))
    {
        m_CaptionImage->set_sprite(data != nullptr ? data->m_Image : nullptr);
        // The image is enabled only while it has a live sprite, so an option without a picture
        // hides it and a later one with a picture brings it back.
        m_CaptionImage->set_enabled(IsAlive(m_CaptionImage->get_sprite()));
    }
}

// No button is checked, so a click with any pointer button opens the list.
void Dropdown::OnPointerClick(PointerEventData*)
{
    Show();
}

void Dropdown::OnSubmit(BaseEventData*)
{
    Show();
}

void Dropdown::OnCancel(BaseEventData*)
{
    Hide();
}

// A component already on the template is kept with its settings; one is added only where none
// exists.
template <typename T> T* Dropdown::GetOrAddComponent(api::GameObject* gameObject)
{
    T* component = gameObject->GetComponent<T>();
    if (IsEngineNull(component))
        component = gameObject->AddComponent<T>();
    return component;
}

// Checks the template and adds what Show and the fades rely on. The result is left in
// validTemplate: after a success Show does not call this again, after a failure it tries again at
// the next opening.
void Dropdown::SetupTemplate()
{
    validTemplate = false;
    if (IsEngineNull(m_Template))
    {
        api::Debug::LogErrorWithContext(script_runtime::NewStringFromUtf8(Texts::kDropdownNoTemplate), this);
        return;
    }
    api::GameObject* templateObject = m_Template->get_gameObject();
    // Active only while it is searched and fitted; both ways out from here deactivate it again.
    templateObject->SetActive(true);
    Toggle* itemToggle = m_Template->GetComponentInChildren<Toggle>();
    validTemplate = true;
    const char* problem = nullptr;
    // The first failed check decides the message. The missing toggle must be tested first, since
    // the later checks read through it. A toggle on the template itself is refused because items
    // are placed under the toggle's parent, which would then lie outside the list.
    if (IsEngineNull(itemToggle) || itemToggle->get_transform() == m_Template)
        problem = Texts::kDropdownTemplateWithoutItem;
    else if (api::AsInstanceOf<api::RectTransform>(itemToggle->get_transform()->get_parent()) == nullptr)
        problem = Texts::kDropdownItemParentNotRect;
    else if (IsAlive(m_ItemText) && !m_ItemText->get_transform()->IsChildOf(itemToggle->get_transform()))
        problem = Texts::kDropdownItemTextOutside;
    else if (IsAlive(m_ItemImage) && !m_ItemImage->get_transform()->IsChildOf(itemToggle->get_transform()))
        problem = Texts::kDropdownItemImageOutside;
    // The error is logged with the template as its context, and the template is hidden again
    // before leaving.
    if (problem != nullptr)
    {
        validTemplate = false;
        api::Debug::LogErrorWithContext(script_runtime::NewStringFromUtf8(problem), m_Template);
        templateObject->SetActive(false);
        return;
    }

    // The item component goes onto the template, so each copy made by AddItem brings its own.
    // References to objects inside the toggle point into the copy after cloning; this is why a
    // text or image outside the toggle was refused above.
    auto* item = itemToggle->get_gameObject()->AddComponent<DropdownItem>();
    item->m_Text = m_ItemText;
    item->m_Image = m_ItemImage;
    item->m_Toggle = itemToggle;
    item->m_RectTransform = static_cast<api::RectTransform*>(itemToggle->get_transform());

    // The list gets a canvas of its own so that its sorting order can lift it above the rest of
    // the interface. CreateBlocker later reads the layer and order from the copy of this canvas.
    auto* popupCanvas = GetOrAddComponent<api::Canvas>(templateObject);
    popupCanvas->set_overrideSorting(true);
    popupCanvas->set_sortingOrder(kListSortingOrder);
    // A nested canvas needs its own raycaster for its items to receive pointer events. The canvas
    // group added next holds the alpha that the fades read and write.
    GetOrAddComponent<GraphicRaycaster>(templateObject);
    GetOrAddComponent<api::CanvasGroup>(templateObject);
    templateObject->SetActive(false);
    validTemplate = true;
}

void Dropdown::Show()
{
    // A list that is still fading out counts as open, because m_Dropdown is cleared only once it
    // is destroyed.
    if (!IsActive() || !IsInteractable() || IsAlive(m_Dropdown))
        return;
    if (!validTemplate)
    {
        SetupTemplate();
        if (!validTemplate)
            return;
    }

    // The list is borrowed from a pool, so both the early return and the normal path give it back.
    ScriptingList<api::Canvas*>* canvases = ListPool<api::Canvas*>::Get();
    get_gameObject()->GetComponentsInParent<api::Canvas>(false, canvases);
    if (canvases->GetCount() == 0)
    {
        ListPool<api::Canvas*>::Release(canvases);
        return;
    }
    // Read before the release, since a pooled list may be handed to another caller afterwards.
    api::Canvas* rootCanvas = (*canvases)[0];
    ListPool<api::Canvas*>::Release(canvases);

    // The list is a copy, so the template stays unchanged for the next opening.
    m_Template->get_gameObject()->SetActive(true);
    m_Dropdown = CreateDropdownList(m_Template->get_gameObject());
    m_Dropdown->set_name(script_runtime::NewStringFromUtf8(Texts::kDropdownListName));
    m_Dropdown->SetActive(true);
    auto* dropdownRect = static_cast<api::RectTransform*>(m_Dropdown->get_transform());
    // Put beside the template with its local placement kept (false), so the copy lies where the
    // template lies.
    dropdownRect->SetParent(m_Template->get_transform()->get_parent(), false);

    DropdownItem* itemTemplate = m_Dropdown->GetComponentInChildren<DropdownItem>();
    // A template whose item went after it was set up: the script form raises here, rather than reading
    // through null.
    if (IsEngineNull(itemTemplate))
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    // The item's parent is the content that holds all items. It is taken from the copy, so the
    // template's own content is not touched.
    api::GameObject* content = itemTemplate->get_rectTransform()->get_parent()->get_gameObject();
    auto* contentRect = static_cast<api::RectTransform*>(content->get_transform());
    itemTemplate->get_rectTransform()->get_gameObject()->SetActive(true);

    // Measured before any item is added or the content resized, as the offsets below describe the
    // template's layout.
    const api::Rect contentRectArea = contentRect->get_rect();
    const api::Rect itemTemplateRect = itemTemplate->get_rectTransform()->get_rect();
    const api::Vector3 itemPosition = itemTemplate->get_rectTransform()->get_localPosition();
    // The margins between the item and the content, with the item's rect moved by its local
    // position. Example in y: content from -28 to 0, item from -10 to 10, at -14. Then offsetMin.y
    // is -10 + 28 - 14 = 4 and offsetMax.y is 10 - 0 - 14 = -4, a margin of 4 at the bottom and at
    // the top.
    const api::Vector2 offsetMin{itemTemplateRect.get_xMin() - contentRectArea.get_xMin() + itemPosition.x,
                                 itemTemplateRect.get_yMin() - contentRectArea.get_yMin() + itemPosition.y};
    const api::Vector2 offsetMax{itemTemplateRect.get_xMax() - contentRectArea.get_xMax() + itemPosition.x,
                                 itemTemplateRect.get_yMax() - contentRectArea.get_yMax() + itemPosition.y};
    const api::Vector2 itemSize = itemTemplateRect.get_size();

    // Starts from an empty list, because its count gives the item names, the content height and
    // the positions.
    m_Items->Clear();
    ScriptingList<OptionData*>* options = get_options();
    Toggle* prev = nullptr;
    // AddItem also appends the item to m_Items. prev is the item before, to which the current one
    // is linked.
    for (int32_t i = 0; i < options->GetCount(); ++i)
    {
        DropdownItem* item = AddItem((*options)[i], itemTemplate, m_Items);
        if (IsEngineNull(item))
            continue;
        Toggle* toggle = item->get_toggle();
        // Set before the listener is added, so marking the current option does not count as a pick
        // and close the list at once.
        toggle->set_isOn(get_value() == i);
        // One object per item, so that each delegate knows its own toggle.
        auto* selection = script_runtime::New<DropdownItemSelection>();
        selection->dropdown = this;
        selection->toggle = toggle;
        if (g_ItemSelected == nullptr)
            g_ItemSelected =
                ScriptingClassFindMethod(script_runtime::ClassOf<DropdownItemSelection>(), "Selected", 1);
        toggle->onValueChanged->AddListener(static_cast<api::EventAction<bool>*>(api::Delegate::Create(
            script_runtime::ClassOf<api::EventAction<bool>>(), selection, g_ItemSelected)));
        // The selection starts on the current option, so navigation continues from there.
        if (toggle->get_isOn())
            toggle->Select();
        if (IsAlive(prev))
        {
            // Navigation is a copy, so it must be changed and then set back. For items A, B and C,
            // B ends with A on up and left and C on down and right; its first pair survives
            // because the next round reads back what was set. With a single item nothing is linked
            // and its navigation stays as in the template.
            Navigation prevNavigation = prev->get_navigation();
            Navigation toggleNavigation = toggle->get_navigation();
            prevNavigation.m_Mode = Navigation::Mode::Explicit;
            toggleNavigation.m_Mode = Navigation::Mode::Explicit;
            prevNavigation.m_SelectOnDown = toggle;
            prevNavigation.m_SelectOnRight = toggle;
            toggleNavigation.m_SelectOnLeft = prev;
            toggleNavigation.m_SelectOnUp = prev;
            prev->set_navigation(prevNavigation);
            toggle->set_navigation(toggleNavigation);
        }
        prev = toggle;
    }

    api::Vector2 contentSize = contentRect->get_sizeDelta();
    // One item height per item plus both margins: with height 20, 3 items and the margins of 4
    // above, 60 + 4 + 4 = 68. Only the height changes.
    contentSize.y = itemSize.y * static_cast<float>(m_Items->GetCount()) + offsetMin.y - offsetMax.y;
    contentRect->set_sizeDelta(contentSize);

    // Taken after the content was resized. A list 150 high around content of 68 shrinks by 82; a
    // list shorter than its content keeps its height.
    const float extraSpace = dropdownRect->get_rect().height - contentRect->get_rect().height;
    if (extraSpace > 0.0f)
    {
        api::Vector2 listSize = dropdownRect->get_sizeDelta();
        listSize.y -= extraSpace;
        dropdownRect->set_sizeDelta(listSize);
    }

    // Mirrored on both axes when a corner lies outside the root canvas, so the list stays on it.
    auto* corners = static_cast<ScriptingArrayOf<api::Vector3>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<api::Vector3>(), 4));
    // Read after the resizing above, so the test uses the final size of the list.
    dropdownRect->GetWorldCorners(corners);
    auto* rootCanvasRect = static_cast<api::RectTransform*>(rootCanvas->get_transform());
    const api::Rect rootRect = rootCanvasRect->get_rect();
    for (int32_t axisCorner = 0; axisCorner < 4; ++axisCorner)
    {
        // The corners are in world space and rootRect is in the canvas's own space, so each corner
        // is converted before the comparison. The maximum edges are exclusive: a corner exactly on
        // the right or top edge counts as outside.
        const api::Vector3 corner = rootCanvasRect->InverseTransformPoint((*corners)[axisCorner]);
        const bool inside = corner.x >= rootRect.get_xMin() && corner.x < rootRect.get_xMax() &&
                            corner.y >= rootRect.get_yMin() && corner.y < rootRect.get_yMax();
        if (!inside)
        {
            api::RectTransformUtility::FlipLayoutOnAxis(dropdownRect, 0, false, false);
            api::RectTransformUtility::FlipLayoutOnAxis(dropdownRect, 1, false, false);
            // One corner outside is enough; stopping here matters because a second flip would undo
            // the first.
            break;
        }
    }

    const int32_t itemCount = m_Items->GetCount();
    for (int32_t k = 0; k < itemCount; ++k)
    {
        api::RectTransform* itemRect = (*m_Items)[k]->get_rectTransform();
        // Both vertical anchors go to the content's bottom edge before the position is set, as the
        // position is measured from them. The horizontal values are kept.
        itemRect->set_anchorMin(api::Vector2{itemRect->get_anchorMin().x, 0.0f});
        itemRect->set_anchorMax(api::Vector2{itemRect->get_anchorMax().x, 0.0f});
        // Counted from the bottom, so the first option lands on top. With height 20, margin 4,
        // pivot 0.5 and 3 items, k = 0 gives 4 + 40 + 10 = 54, k = 1 gives 34 and k = 2 gives 14.
        // The pivot term is there because the position is that of the item's pivot.
        itemRect->set_anchoredPosition(api::Vector2{itemRect->get_anchoredPosition().x,
                                                    offsetMin.y +
                                                        itemSize.y * static_cast<float>(itemCount - 1 - k) +
                                                        itemSize.y * itemRect->get_pivot().y});
        itemRect->set_sizeDelta(api::Vector2{itemRect->get_sizeDelta().x, itemSize.y});
    }

    AlphaFadeList(kFadeDuration, 0.0f, 1.0f);
    // Only the copies stay visible. The item template is deactivated but remains the content's
    // child, which is why OnSelectItem subtracts 1.
    m_Template->get_gameObject()->SetActive(false);
    itemTemplate->get_gameObject()->SetActive(false);
    // Made last because it reads the canvas of the finished list.
    m_Blocker = CreateBlocker(rootCanvas);
}

// Makes a transparent button that covers the root canvas just below the list, so a click beside
// the list closes it and does not reach the controls behind.
api::GameObject* Dropdown::CreateBlocker(api::Canvas* rootCanvas)
{
    auto* blocker = script_runtime::New<api::GameObject>();
    blocker->ConstructWithName(script_runtime::NewStringFromUtf8(Texts::kDropdownBlockerName));
    auto* blockerRect = blocker->AddComponent<api::RectTransform>();
    blockerRect->SetParent(rootCanvas->get_transform(), false);
    // Anchors from 0 to 1 with no extra size stretch it over its whole parent, whatever the canvas
    // size.
    blockerRect->set_anchorMin(api::Vector2{0.0f, 0.0f});
    blockerRect->set_anchorMax(api::Vector2{1.0f, 1.0f});
    blockerRect->set_sizeDelta(api::Vector2{0.0f, 0.0f});

    auto* blockerCanvas = blocker->AddComponent<api::Canvas>();
    blockerCanvas->set_overrideSorting(true);
    auto* dropdownCanvas = m_Dropdown->GetComponent<api::Canvas>();
    blockerCanvas->set_sortingLayerID(dropdownCanvas->get_sortingLayerID());
    // Same layer and one order lower: with the list at 100 the blocker is at 99, so items stay
    // clickable. This needs the canvas that SetupTemplate put on the template.
    blockerCanvas->set_sortingOrder(dropdownCanvas->get_sortingOrder() - 1);

    blocker->AddComponent<GraphicRaycaster>();
    // The button needs a graphic to be hit by the raycaster; with alpha 0 it is not visible.
    auto* blockerImage = blocker->AddComponent<Image>();
    blockerImage->set_color(api::Color{0.0f, 0.0f, 0.0f, 0.0f});
    auto* blockerButton = blocker->AddComponent<Button>();
    if (g_Hide == nullptr)
        g_Hide = ScriptingClassFindMethod(script_runtime::ClassOf<Dropdown>(), "Hide", 0);
    blockerButton->get_onClick()->AddListener(static_cast<api::EventAction<>*>(
        api::Delegate::Create(script_runtime::ClassOf<api::EventAction<>>(), this, g_Hide)));
    return blocker;
}

void Dropdown::DestroyBlocker(api::GameObject* blocker)
{
    api::Object::Destroy(blocker, 0.0f);
}

api::GameObject* Dropdown::CreateDropdownList(api::GameObject* listTemplate)
{
    return api::Object::Instantiate(listTemplate);
}

void Dropdown::DestroyDropdownList(api::GameObject* dropdownList)
{
    api::Object::Destroy(dropdownList, 0.0f);
}

DropdownItem* Dropdown::CreateItem(DropdownItem* itemTemplate)
{
    // Copying the component copies its whole game object and gives back the component on the copy.
    return api::Object::Instantiate(itemTemplate);
}

// Nothing to do, as the items lie inside the list and go with it. It is registered as virtual, so
// a derived class can release what its own CreateItem made.
void Dropdown::DestroyItem(DropdownItem*) {}

DropdownItem* Dropdown::AddItem(OptionData* data, DropdownItem* itemTemplate,
                                ScriptingList<DropdownItem*>* items)
{
    DropdownItem* item = CreateItem(itemTemplate);
    // Appended behind the existing children, so the items stand in option order after the
    // template; OnSelectItem depends on this order.
    item->get_rectTransform()->SetParent(itemTemplate->get_rectTransform()->get_parent(), false);
    item->get_gameObject()->SetActive(true);
    // Uses the count before this item is added, so the first item gets number 0. The option's text
    // follows if there is one.
    std::string name = Texts::kDropdownItemPrefix + std::to_string(items->GetCount());
    if (data->m_Text != nullptr)
        name += Texts::kDropdownItemSeparator + script_runtime::StringToUtf8(data->m_Text);
    item->get_gameObject()->set_name(script_runtime::NewStringFromUtf8(name.c_str()));
    // The copy starts off whatever state the template had; Show then turns on the one for the
    // current value.
    if (IsAlive(item->get_toggle()))
        item->get_toggle()->set_isOn(false);
    if (IsAlive(item->get_text()))
        item->get_text()->set_text(data->m_Text);
    if (IsAlive(item->get_image()))
    {
        item->get_image()->set_sprite(data->m_Image);
        item->get_image()->set_enabled(IsAlive(item->get_image()->get_sprite()));
    }
    items->Add(item);
    return item;
}

// Finds the option's index from the toggle's place among its siblings, so the content must hold
// nothing but the template and the items in order.
void Dropdown::OnSelectItem(Toggle* toggle)
{
    // A click on the option already chosen turns its toggle off; it is turned on again, so the
    // current option stays marked.
    if (!toggle->get_isOn())
        toggle->set_isOn(true);
    api::Transform* toggleTransform = toggle->get_transform();
    api::Transform* parent = toggleTransform->get_parent();
    int32_t selectedIndex = -1;
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
        if (parent->GetChild(i) == toggleTransform)
        {
            // Child 0 is the inactive item template.
            selectedIndex = i - 1;
            break;
        }
    // Covers both a toggle that was not found and the item template itself, which gives 0 - 1 =
    // -1.
    if (selectedIndex < 0)
        return;
    // The value is set before closing; if it is the current one, set_value does nothing in play,
    // but the list still closes.
    set_value(selectedIndex);
    Hide();
}

void Dropdown::Hide()
{
    if (IsAlive(m_Dropdown))
    {
        AlphaFadeListTo(kFadeDuration, 0.0f);
        // The list must outlive its fade, so its destruction is put off by the fade's duration.
        StartCoroutine(api::EnumeratorOf(DelayedDestroyDropdownList(kFadeDuration)));
    }
    // The blocker goes at once, so the controls behind can be clicked while the list is still
    // fading.
    if (IsAlive(m_Blocker))
        DestroyBlocker(m_Blocker);
    m_Blocker = nullptr;
    // The items held the selection and are about to disappear, so it returns to the dropdown, even
    // when no list was open.
    Select();
}

void Dropdown::AlphaFadeList(float duration, float start, float end)
{
    // With nothing to change no tween is started, and the alpha stays as it is.
    if (end == start)
        return;
    FloatTween tween{};
    tween.m_Duration = duration;
    tween.m_StartValue = start;
    tween.m_TargetValue = end;
    if (g_SetAlpha == nullptr)
        g_SetAlpha = ScriptingClassFindMethod(script_runtime::ClassOf<Dropdown>(), "SetAlpha", 1);
    tween.AddOnChangedCallback(static_cast<api::EventAction<float>*>(
        api::Delegate::Create(script_runtime::ClassOf<api::EventAction<float>>(), this, g_SetAlpha)));
    // The fade runs on unscaled time, so it also plays while the game is paused by a time scale of
    // 0.
    tween.m_IgnoreTimeScale = true;
    m_AlphaTweenRunner->StartTween(tween);
}

void Dropdown::AlphaFadeListTo(float duration, float alpha)
{
    if (IsEngineNull(m_Dropdown))
        return;
    // Starts from the current alpha, so closing during the fade-in at 0.4 goes from 0.4 to the
    // target without a jump.
    AlphaFadeList(duration, m_Dropdown->GetComponent<api::CanvasGroup>()->get_alpha(), alpha);
}

void Dropdown::SetAlpha(float alpha)
{
    // The tween may still call this after the list is gone, so a missing list is simply ignored.
    if (IsEngineNull(m_Dropdown))
        return;
    m_Dropdown->GetComponent<api::CanvasGroup>()->set_alpha(alpha);
}

script_runtime::ScriptIterator Dropdown::DelayedDestroyDropdownList(float delay)
{
    auto* wait = script_runtime::New<api::WaitForSeconds>();
    wait->Construct(delay);
    // Everything below runs only after the wait, so the items and the list stay intact during the
    // fade.
    co_yield wait;
    for (int32_t i = 0; i < m_Items->GetCount(); ++i)
        if (IsAlive((*m_Items)[i]))
            DestroyItem((*m_Items)[i]);
    // The items are dropped before the list that contains them is destroyed. Clearing m_Dropdown
    // at the end is what lets Show open a new list.
    m_Items->Clear();
    if (IsAlive(m_Dropdown))
        DestroyDropdownList(m_Dropdown);
    m_Dropdown = nullptr;
}

// Describes the dropdown and its nested types to the script runtime. Hide, SetAlpha and Selected
// are found by name and parameter count when delegates are made, so their names here must match
// those lookups.
void RegisterDropdown(script_runtime::ImageBuilder& image)
{
    g_SetAlpha = nullptr;
    g_Hide = nullptr;
    g_ItemSelected = nullptr;
    ScriptingClass* serializeField = SerializeFieldClass();
    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    // For state that exists only while running, such as the open list, its blocker and items; it
    // is kept out of saved data.
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;
    // Further constructors are registered as plain methods named .ctor, and these flags mark them
    // as constructors.
    constexpr uint16_t kConstructor =
        kMethodAttributePublic | kMethodAttributeSpecialName | kMethodAttributeRuntimeSpecialName;

    using D = Dropdown;
    // The two fades share the script name AlphaFadeList and differ by their parameters, while the
    // native names differ.
    auto dropdownBuilder =
        image.Class<D, Selectable>(kUINamespace, "Dropdown")
            .AttributeObject(MenuEntry(Texts::kDropdownMenu, 35))
            .AttributeObject(RequiresRectTransform())
            .Implements(script_runtime::ClassOf<IPointerClickHandler>())
            .Implements(script_runtime::ClassOf<ISubmitHandler>())
            .Implements(script_runtime::ClassOf<ICancelHandler>())
            .Field<&D::m_Template>("m_Template", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&D::m_CaptionText>("m_CaptionText", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&D::m_CaptionImage>("m_CaptionImage", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&D::m_ItemText>("m_ItemText", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&D::m_ItemImage>("m_ItemImage", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&D::m_Value>("m_Value", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&D::m_Options>("m_Options", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&D::m_OnValueChanged>("m_OnValueChanged", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&D::m_Dropdown>("m_Dropdown", kRuntime)
            .Field<&D::m_Blocker>("m_Blocker", kRuntime)
            .Field<&D::m_Items>("m_Items", kRuntime)
            .Field<&D::m_AlphaTweenRunner>("m_AlphaTweenRunner", kRuntime)
            .Field<&D::validTemplate>("validTemplate", kRuntime)
            .Constructor<&D::Construct>()
            .Method<&D::get_template>("get_template")
            .Method<&D::set_template>("set_template")
            .Method<&D::get_captionText>("get_captionText")
            .Method<&D::set_captionText>("set_captionText")
            .Method<&D::get_captionImage>("get_captionImage")
            .Method<&D::set_captionImage>("set_captionImage")
            .Method<&D::get_itemText>("get_itemText")
            .Method<&D::set_itemText>("set_itemText")
            .Method<&D::get_itemImage>("get_itemImage")
            .Method<&D::set_itemImage>("set_itemImage")
            .Method<&D::get_options>("get_options")
            .Method<&D::set_options>("set_options")
            .Method<&D::get_onValueChanged>("get_onValueChanged")
            .Method<&D::set_onValueChanged>("set_onValueChanged")
            .Method<&D::get_value>("get_value")
            .Method<&D::set_value>("set_value")
            .Method<&D::Awake>("Awake", kProtectedVirtual)
            .Method<&D::SetupTemplate>("SetupTemplate", kMethodAttributePrivate)
            .Method<&D::RefreshShownValue>("RefreshShownValue")
            .Method<&D::OnPointerClick>("OnPointerClick", kVirtual)
            .Method<&D::OnSubmit>("OnSubmit", kVirtual)
            .Method<&D::OnCancel>("OnCancel", kVirtual)
            .Method<&D::Show>("Show")
            .Method<&D::CreateBlocker>("CreateBlocker", kProtectedVirtual)
            .Method<&D::DestroyBlocker>("DestroyBlocker", kProtectedVirtual)
            .Method<&D::CreateDropdownList>("CreateDropdownList", kProtectedVirtual)
            .Method<&D::DestroyDropdownList>("DestroyDropdownList", kProtectedVirtual)
            .Method<&D::CreateItem>("CreateItem", kProtectedVirtual)
            .Method<&D::DestroyItem>("DestroyItem", kProtectedVirtual)
            .Method<&D::AddItem>("AddItem", kMethodAttributePrivate)
            .Method<&D::AlphaFadeList>("AlphaFadeList", kMethodAttributePrivate)
            .Method<&D::AlphaFadeListTo>("AlphaFadeList", kMethodAttributePrivate)
            .Method<&D::SetAlpha>("SetAlpha", kMethodAttributePrivate)
            .Method<&D::Hide>("Hide")
            .Method<&D::DelayedDestroyDropdownList>("DelayedDestroyDropdownList", kMethodAttributePrivate)
            .Method<&D::OnSelectItem>("OnSelectItem", kMethodAttributePrivate);
    // Taken before the types below are built, because each of them is nested in this class.
    ScriptingClass* dropdown = dropdownBuilder.Get();

    using O = OptionData;
    // Three .ctor overloads stand beside the default constructor, told apart by their parameters.
    image.Class<O, ScriptingObject>("", "OptionData", kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&O::m_Text>("m_Text", kSerialized)
        .FieldAttribute(serializeField)
        .Field<&O::m_Image>("m_Image", kSerialized)
        .FieldAttribute(serializeField)
        .Constructor<&O::Construct>()
        .Method<&O::ConstructWithText>(".ctor", kConstructor)
        .Method<&O::ConstructWithImage>(".ctor", kConstructor)
        .Method<&O::ConstructWithTextAndImage>(".ctor", kConstructor)
        .Method<&O::get_text>("get_text")
        .Method<&O::set_text>("set_text")
        .Method<&O::get_image>("get_image")
        .Method<&O::set_image>("set_image")
        .NestedIn(dropdown);
    using L = OptionDataList;
    image.Class<L, ScriptingObject>("", "OptionDataList", kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&L::m_Options>("m_Options", kSerialized)
        .FieldAttribute(serializeField)
        .Constructor<&L::Construct>()
        .Method<&L::get_options>("get_options")
        .Method<&L::set_options>("set_options")
        .NestedIn(dropdown);
    image
        .Class<DropdownEvent, api::SerializableEvent<int32_t>>(
            "", "DropdownEvent", kTypeAttributePublic | kTypeAttributeSerializable)
        .Constructor<&DropdownEvent::Construct>()
        .NestedIn(dropdown);
    using I = DropdownItem;
    // The fields are serialized, so copying the item template carries them to each new item.
    image.Class<I, api::MonoBehaviour>("", "DropdownItem")
        .Implements(script_runtime::ClassOf<IPointerEnterHandler>())
        .Implements(script_runtime::ClassOf<ICancelHandler>())
        .Field<&I::m_Text>("m_Text", kSerialized)
        .FieldAttribute(serializeField)
        .Field<&I::m_Image>("m_Image", kSerialized)
        .FieldAttribute(serializeField)
        .Field<&I::m_RectTransform>("m_RectTransform", kSerialized)
        .FieldAttribute(serializeField)
        .Field<&I::m_Toggle>("m_Toggle", kSerialized)
        .FieldAttribute(serializeField)
        .Method<&I::get_text>("get_text")
        .Method<&I::set_text>("set_text")
        .Method<&I::get_image>("get_image")
        .Method<&I::set_image>("set_image")
        .Method<&I::get_rectTransform>("get_rectTransform")
        .Method<&I::set_rectTransform>("set_rectTransform")
        .Method<&I::get_toggle>("get_toggle")
        .Method<&I::set_toggle>("set_toggle")
        .Method<&I::OnPointerEnter>("OnPointerEnter", kVirtual)
        .Method<&I::OnCancel>("OnCancel", kVirtual)
        .NestedIn(dropdown);
    using S = DropdownItemSelection;
    // A plain object with no saved fields, registered so that a delegate can use it as its target.
    image.Class<S, ScriptingObject>("", "ItemSelection")
        .Field<&S::dropdown>("dropdown")
        .Field<&S::toggle>("toggle")
        .Method<&S::Selected>("Selected")
        .NestedIn(dropdown);
}
} // namespace UIPackage
