/*
 * Turns a button's invoke event into one deferred scene load. The click either schedules LoadScene
 * by name or brings the loading panel in, whose finished transition calls OnLoadingPanelShown.
 * Both ways meet in the LoadSceneAfterFrame coroutine. loadPending is set at the click and cleared
 * just before the load, so clicks in between are ignored.
 */
#include "sprite_ui/controls/UILoadSceneButton.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "sprite_ui/panels/UIPanelBase.h"
#include "sprite_ui/panels/UIPanelManager.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/tweens/KitTransition.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void UILoadSceneButton::OnInputRef(POINTER_INFO& ptr)
{
    UIButton::OnInputRef(ptr);
    if (destroyed || !inputEnabled || hidden || ptr.evt != invokeOnEvent || loadPending)
        return;
    loadPending = true;
    if (!Exists(loadingPanel))
    {
        // The method is looked up by this string, so it must match the name registered for
        // LoadScene below. invokeDelay counts only on this path; with a panel, the transition's
        // length is the delay.
        Invoke(ScriptingStringNew("LoadScene"), invokeDelay);
        return;
    }
    // Attached before the transition starts, so that even one that completes at once still reports
    // back.
    loadingPanel->AddTempTransitionDelegate(
        NewDelegateTo<TransitionCompleteDelegate, UILoadSceneButton>(this, "OnLoadingPanelShown"));
    if (auto* manager =
            api::AsInstanceOf<UIPanelManager>(static_cast<ScriptingObject*>(loadingPanel->get_Container())))
        manager->BringIn(loadingPanel, UIPanelManager::MoveDirection::Auto);
    else
        loadingPanel->StartTransition(ShowMode::BringInForward);
}

void UILoadSceneButton::LoadScene()
{
    StartCoroutine_Auto(api::EnumeratorOf(LoadSceneAfterFrame()));
}

void UILoadSceneButton::OnLoadingPanelShown(UIPanelBase*, KitTransition*)
{
    LoadScene();
}

script_runtime::ScriptIterator UILoadSceneButton::LoadSceneAfterFrame()
{
    // Yielding null resumes the coroutine on the next frame.
    co_yield nullptr;
    loadPending = false;
    api::Application::LoadLevelAsync(sceneName, -1, false, true);
}

void UILoadSceneButton::CopyParts(SpriteRoot* source, ControlCopyParts parts)
{
    UIButton::CopyParts(source, parts);
    auto* button = api::AsInstanceOf<UILoadSceneButton>(source);
    if (button == nullptr || !HasPart(parts, ControlCopyParts::Options))
        return;
    // loadPending is not copied: a load pending on the source does not block the copy's clicks.
    sceneName = button->sceneName;
    loadingPanel = button->loadingPanel;
}

void RegisterUILoadSceneButton(script_runtime::ImageBuilder& image)
{
    using B = UILoadSceneButton;
    image.Class<B, UIButton>("", "UILoadSceneButton")
        .Field<&B::sceneName>("sceneName")
        .Field<&B::loadingPanel>("loadingPanel")
        .Field<&B::loadPending>("loadPending", kFieldAttributePrivate)
        .Constructor<&UIButton::Construct>()
        .VirtualMethod<&B::OnInputRef>("OnInput")
        .VirtualMethod<&B::CopyParts>("Copy")
        .Method<&B::LoadScene>("LoadScene")
        .Method<&B::OnLoadingPanelShown>("OnLoadingPanelShown")
        .Method<&B::LoadSceneAfterFrame>("LoadSceneAfterFrame")
        .Method<&B::Create>("Create")
        .Method<&B::CreateRotated>("Create");
}
} // namespace SpriteUI
