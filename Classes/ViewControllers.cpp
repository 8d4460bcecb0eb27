/*
 * Turns the view controller callbacks for appearance and rotation into calls to the app controller
 * and keyboard and into named notifications. A rotation is handled by one of two routes, chosen at
 * construction: ViewWillTransitionToSize from iOS 8 on, the pair of rotate callbacks before that.
 * Both enclose the turn in matching begin and end steps. Listeners subscribe through a table that
 * pairs each notification name with a selector and a method.
 */
#include "Classes/ViewControllers.h"

#include "Classes/Orientation.h"
#include "Classes/OxlenAppController.h"
#include "Classes/ShellAssertion.h"
#include "Classes/ShellPlayerSettings.h"
#include "Classes/ShellState.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/UIView.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"
#include "Runtime/player/screen/ScreenManager.h"

#include <array>
#include <optional>

namespace
{
// Animations follow the player's choice of the system's rotation animation while the interface turns.
void BeginInterfaceRotation()
{
    // The switch is global to UIView, so each begin needs its EndInterfaceRotation, or animations
    // could stay off throughout the app.
    UIView::SetAnimationsEnabled(GetUseOSAutorotation());
}

void EndInterfaceRotation()
{
    UIView::SetAnimationsEnabled(true);
}
} // namespace

// The value may be a boolean or a number, where 0 means shown. A missing key or a value of another
// type counts as hidden.
bool StatusBarHiddenFromInfo(const PlistDictionary& info)
{
    const auto found = info.find("UIStatusBarHidden");
    if (found == info.end())
        return true;
    if (const bool* value = std::get_if<bool>(&found->second))
        return *value;
    if (const int64_t* value = std::get_if<int64_t>(&found->second))
        return *value != 0;
    return true;
}

// Only the two black style names give 1; a missing key, another name or a value that is not a
// string gives 0.
int32_t StatusBarStyleFromInfo(const PlistDictionary& info)
{
    const auto found = info.find("UIStatusBarStyle");
    if (found == info.end())
        return 0;
    const std::string* style = std::get_if<std::string>(&found->second);
    return style != nullptr &&
                   (*style == "UIStatusBarStyleBlackOpaque" || *style == "UIStatusBarStyleBlackTranslucent")
               ? 1
               : 0;
}

OxlenViewControllerBase::OxlenViewControllerBase(OxlenAppController* application)
    : m_Application(application), m_TransitionHandler(GetShellState().osAtLeast8_0)
{
}

// The sender is the application's root view controller, not necessarily this one, and is null
// without an application. Observers that compare the sender must expect that.
void OxlenViewControllerBase::PostNotification(const std::string& name) const
{
    NotificationCenter::Default().Post(name, m_Application != nullptr ? m_Application->rootViewController()
                                                                      : nullptr);
}

bool OxlenViewControllerBase::PrefersStatusBarHidden() const
{
    // Read at the first call and then shared by all controllers, so later changes to the
    // dictionary have no effect.
    static const bool s_Hidden = StatusBarHiddenFromInfo(Bundle::Main().InfoDictionary());
    return s_Hidden;
}

int32_t OxlenViewControllerBase::PreferredStatusBarStyle() const
{
    static const int32_t s_Style = StatusBarStyleFromInfo(Bundle::Main().InfoDictionary());
    return s_Style;
}

// Here and in the three methods below the base class runs first, so listeners are told after its
// own handling is done.
void OxlenViewControllerBase::ViewDidDisappear(bool animated)
{
    UIViewController::ViewDidDisappear(animated);
    PostNotification("kOxlenViewDidDisappear");
}

void OxlenViewControllerBase::ViewWillDisappear(bool animated)
{
    UIViewController::ViewWillDisappear(animated);
    PostNotification("kOxlenViewWillDisappear");
}

void OxlenViewControllerBase::ViewDidAppear(bool animated)
{
    UIViewController::ViewDidAppear(animated);
    PostNotification("kOxlenViewDidAppear");
}

void OxlenViewControllerBase::ViewWillAppear(bool animated)
{
    UIViewController::ViewWillAppear(animated);
    PostNotification("kOxlenViewWillAppear");
}

void OxlenViewControllerBase::WillRotateToInterfaceOrientation(int32_t toOrientation, double duration)
{
    // With the transition handler in use, ViewWillTransitionToSize does this work, and the check
    // keeps the turn from being handled twice.
    if (!m_TransitionHandler)
    {
        BeginInterfaceRotation();
        if (OxlenAppController* controller = Application())
            controller->interfaceWillChangeOrientationTo(toOrientation);
        KeyboardDelegate::StartReorientation();
        PostNotification("kOxlenInterfaceWillChangeOrientation");
    }
    UIViewController::WillRotateToInterfaceOrientation(toOrientation, duration);
}

void OxlenViewControllerBase::DidRotateFromInterfaceOrientation(int32_t fromOrientation)
{
    if (!m_TransitionHandler)
    {
        // Layout comes first, so that the app controller finds the views already laid out for the
        // new orientation.
        if (View() != nullptr)
            View()->LayoutSubviews();
        if (OxlenAppController* controller = Application())
            controller->interfaceDidChangeOrientationFrom(fromOrientation);
        KeyboardDelegate::FinishReorientation();
        EndInterfaceRotation();
        PostNotification("kOxlenInterfaceDidChangeOrientation");
    }
    UIViewController::DidRotateFromInterfaceOrientation(fromOrientation);
}

void OxlenViewControllerBase::ViewWillTransitionToSize(CGSize size,
                                                       UIViewControllerTransitionCoordinator& coordinator)
{
    if (m_TransitionHandler)
    {
        const int32_t current = ConvertToIosScreenOrientation(InterfaceOrientation());
        const int32_t target = OrientationAfterTransform(current, coordinator.TargetTransform());
        // Orientations are bit positions in the mask. A mask of 6 allows 1 and 2; a target of 3
        // tests bit 8, finds nothing and leaves. This happens before any begin step, so no end
        // step is owed.
        if ((SupportedInterfaceOrientations() & (1u << target)) == 0)
            return;

        BeginInterfaceRotation();
        KeyboardDelegate::StartReorientation();
        if (OxlenAppController* controller = Application())
            controller->interfaceWillChangeOrientationTo(target);
        // Nothing is animated alongside; the end steps wait in the completion block. The old
        // orientation is captured by value, since the controller's own may have changed by then.
        // The block also captures this, so the controller must live until it has run.
        coordinator.AnimateAlongsideTransition([] {},
                                               [this, current]
                                               {
                                                   if (View() != nullptr)
                                                       View()->LayoutSubviews();
                                                   if (OxlenAppController* controller = Application())
                                                       controller->interfaceDidChangeOrientationFrom(current);
                                                   KeyboardDelegate::FinishReorientation();
                                                   EndInterfaceRotation();
                                               });
    }
    UIViewController::ViewWillTransitionToSize(size, coordinator);
}

uint32_t OxlenDefaultViewController::SupportedInterfaceOrientations() const
{
    ShellAssert(IsAutorotationRequested(),
                "OxlenDefaultViewController should be used only if oxlen is set to autorotate");
    // The mask is fetched at every query, so a changed autorotation setting counts from the next
    // one. Without a screen manager an empty mask is converted.
    const ScreenManager* screen = GetScreenManager();
    return AllowedMaskToInterfaceMask(screen != nullptr ? screen->GetAutorotationMask() : 0u);
}

template <int32_t FixedOrientation>
void OxlenFixedOrientationViewController<FixedOrientation>::ViewWillAppear(bool animated)
{
    // The app's orientation is set before the base class posts its notification, so listeners run
    // after the update.
    if (OxlenAppController* controller = Application())
        controller->updateAppOrientation(FixedOrientation);
    OxlenViewControllerBase::ViewWillAppear(animated);
}

// The member is defined in this source file only, so these instantiations supply it to other
// files. A further orientation value would need its own line here.
template class OxlenFixedOrientationViewController<1>;
template class OxlenFixedOrientationViewController<2>;
template class OxlenFixedOrientationViewController<3>;
template class OxlenFixedOrientationViewController<4>;

namespace
{
struct ListenedName
{
    const char* name;
    ViewControllerSelector selector;
    void (ViewControllerListener::*call)(const Notification&);
};

// The names must match the posted ones letter for letter: a misspelt entry would compile, but its
// listener would never be called.
constexpr std::array<ListenedName, 6> kListenedNames{{
    {"kOxlenViewDidDisappear", ViewControllerSelector::viewDidDisappear,
     &ViewControllerListener::viewDidDisappear},
    {"kOxlenViewWillDisappear", ViewControllerSelector::viewWillDisappear,
     &ViewControllerListener::viewWillDisappear},
    {"kOxlenViewDidAppear", ViewControllerSelector::viewDidAppear, &ViewControllerListener::viewDidAppear},
    {"kOxlenViewWillAppear", ViewControllerSelector::viewWillAppear, &ViewControllerListener::viewWillAppear},
    {"kOxlenInterfaceWillChangeOrientation", ViewControllerSelector::interfaceWillChangeOrientation,
     &ViewControllerListener::interfaceWillChangeOrientation},
    {"kOxlenInterfaceDidChangeOrientation", ViewControllerSelector::interfaceDidChangeOrientation,
     &ViewControllerListener::interfaceDidChangeOrientation},
}};
} // namespace

void RegisterViewControllerListener(ViewControllerListener* listener)
{
    if (listener == nullptr)
        return;
    // RespondsTo is asked only now, so a listener cannot add or drop a selector later without
    // registering again. The callbacks hold a raw pointer, and the listener must be unregistered
    // before it is destroyed.
    for (const ListenedName& listened : kListenedNames)
        if (listener->RespondsTo(listened.selector))
            NotificationCenter::Default().AddObserver(
                listener, listened.name,
                [listener, call = listened.call](const Notification& notification)
                { (listener->*call)(notification); });
}

void UnregisterViewControllerListener(ViewControllerListener* listener)
{
    // The listener itself was the observer for every name, so one call removes them all.
    NotificationCenter::Default().RemoveObserver(listener);
}
