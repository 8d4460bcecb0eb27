/*
 * Turns a left click or a submit event into one call of the button's click event, and registers
 * the class with the script image. Both routes go through Press, which does nothing while the
 * button is inactive or not interactable. A submit has no pointer press or release to drive the
 * visuals, so it also shows the pressed state and starts a coroutine that ends it after the fade
 * time.
 */
#include "ui_package/controls/Button.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/time/Time.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/controls/ControlAttributes.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventInterfaces.h"

namespace UIPackage
{
namespace api = OxlenEngine;

void Button::Construct()
{
    Selectable::Construct();
    // Press invokes this event without a null check, so it must exist before the first click or
    // submit.
    m_OnClick = script_runtime::New<ButtonClickedEvent>();
    m_OnClick->Construct();
}

void Button::Press()
{
    if (!IsActive() || !IsInteractable())
        return;
    m_OnClick->Invoke();
}

void Button::OnPointerClick(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left)
        return;
    Press();
}

void Button::OnSubmit(BaseEventData*)
{
    Press();
    // The click listeners have just run and may have disabled or deactivated the button, so the
    // state is tested again before the transition and the coroutine.
    if (!IsActive() || !IsInteractable())
        return;
    DoStateTransition(SelectionState::Pressed, false);
    StartCoroutine(api::EnumeratorOf(OnFinishSubmit()));
}

script_runtime::ScriptIterator Button::OnFinishSubmit()
{
    const float fadeTime = get_colors().get_fadeDuration();
    float elapsedTime = 0.0f;
    // Unscaled time lets the fade finish while the time scale is 0. With a fade of 0.1 and frames
    // of 0.04, elapsedTime reaches 0.04, 0.08 and 0.12, giving three yields; a fade of 0 yields
    // none.
    while (elapsedTime < fadeTime)
    {
        elapsedTime += api::Time::get_unscaledDeltaTime();
        co_yield nullptr;
    }
    // The state is read only now, so a selection or pointer change during the wait decides where
    // the button ends.
    DoStateTransition(get_currentSelectionState(), false);
}

void RegisterButton(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    using B = Button;
    ScriptingClass* button = image.Class<B, Selectable>(kUINamespace, "Button")
                                 .AttributeObject(MenuEntry(Texts::kButtonMenu, 30))
                                 .Implements(script_runtime::ClassOf<IPointerClickHandler>())
                                 .Implements(script_runtime::ClassOf<ISubmitHandler>())
                                 .Field<&B::m_OnClick>("m_OnClick", kFieldAttributePrivate)
                                 .FieldAttribute(SerializeFieldClass())
                                 .FieldAttributeObject(FormerName("onClick"))
                                 .Constructor<&B::Construct>()
                                 .Method<&B::get_onClick>("get_onClick")
                                 .Method<&B::set_onClick>("set_onClick")
                                 .Method<&B::Press>("Press", kMethodAttributePrivate)
                                 .Method<&B::OnPointerClick>("OnPointerClick", kVirtual)
                                 .Method<&B::OnSubmit>("OnSubmit", kVirtual)
                                 .Method<&B::OnFinishSubmit>("OnFinishSubmit", kMethodAttributePrivate)
                                 .Get();
    // Registered second because NestedIn needs the button's class pointer.
    image
        .Class<ButtonClickedEvent, api::SerializableEvent<>>(
            "", "ButtonClickedEvent", kTypeAttributePublic | kTypeAttributeSerializable)
        .Constructor<&ButtonClickedEvent::Construct>()
        .NestedIn(button);
}
} // namespace UIPackage
