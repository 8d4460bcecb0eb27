/*
 * Places ad views over the game and turns their callbacks into player pauses and deferred shell
 * events. Both classes listen to the view controller and act as their ad's delegate, and their
 * destructors undo both. Changes to a banner's layout, user centre or visibility end in
 * layoutBannerImpl, which works out a centre for each axis and sets the frame. Interstitials share
 * one state for the process: show sets 1, the game view's disappearance turns 1 into 2 and pauses,
 * and its return turns 2 into 0 and resumes.
 */
#include "Classes/AdBanner.h"

#include "Classes/ShellPlayerPause.h"
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/input/TouchInput.h"

#include <cstdio>

namespace
{
int32_t s_InterstitialState = 0;
} // namespace

OxlenADBanner::OxlenADBanner(UIView* parent, int32_t layout, int32_t adType)
    : _view(std::make_unique<ADBannerView>(adType)), _bannerLayout(layout)
{
    RegisterViewControllerListener(this);
    _view->SetContentScaleFactor(UIScreen::MainScreen()->Scale());
    if (parent != nullptr)
        _view->SetBounds(parent->Bounds());
    _view->SetAutoresizingMask(18);
    _view->SetDelegate(this);
    if (parent != nullptr)
        parent->AddSubview(_view.get());
    // Nothing is showing yet, so this first layout puts the banner below the parent's bottom edge.
    // Without a parent it does nothing.
    layoutBannerImpl();
    RegisterTouchView(_view.get(), 1);
}

// The registrations are undone while the view still exists; the unique_ptr frees it after this
// body.
OxlenADBanner::~OxlenADBanner()
{
    UnregisterViewControllerListener(this);
    UnregisterTouchView(_view.get());
    _view->SetDelegate(nullptr);
    _view->RemoveFromSuperview();
}

void OxlenADBanner::layoutBanner(int32_t layout)
{
    _bannerLayout = layout;
    layoutBannerImpl();
}

void OxlenADBanner::positionForUserLayout(CGPoint center)
{
    _userLayoutCenter = center;
    layoutBannerImpl();
}

void OxlenADBanner::showBanner(bool show)
{
    // Also for hiding, which works by position: this clears the hidden flag that a rotation may
    // have left.
    _view->SetHidden(false);
    _showingBanner = show;
    layoutBannerImpl();
}

// Gives the centre's x. Only a medium rectangle (type 1) uses bits 2-3; other banners are centred.
// In a parent 320 wide, a rectangle 300 wide with layout 5 has (5 >> 2) & 3 = 1, so its centre is
// 320 - 150 = 170, at the right edge.
double OxlenADBanner::layoutXImpl(const UIView& parent, double width) const
{
    const double parentWidth = parent.Bounds().size.width;
    const bool rectangle = _view->AdType() == 1;
    if (_bannerLayout == -1)
        return rectangle ? _userLayoutCenter.x : parentWidth / 2.0;
    if (!rectangle)
        return parentWidth / 2.0;
    switch ((_bannerLayout >> 2) & 3)
    {
    case 0:
        return width / 2.0;
    case 1:
        return parentWidth - width / 2.0;
    case 2:
        return parentWidth / 2.0;
    default:
        return _userLayoutCenter.x;
    }
}

double OxlenADBanner::layoutYImpl(const UIView& parent, double height) const
{
    const double parentHeight = parent.Bounds().size.height;
    // With a parent 480 high and a banner 50 high the centre is 530 and the top edge 505, out of
    // sight.
    if (!_showingBanner)
        return parentHeight + height;
    // Tested before the bits, since -1 has them all set: a plain banner would read -1 & 1 = 1 and
    // land at the bottom.
    if (_bannerLayout == -1)
        return _userLayoutCenter.y;
    // A plain banner knows only top and bottom, so layout 2 counts as 0, the top.
    switch (_view->AdType() == 1 ? _bannerLayout & 3 : _bannerLayout & 1)
    {
    case 0:
        return height / 2.0;
    case 1:
        return parentHeight - height / 2.0;
    case 2:
        return parentHeight / 2.0;
    default:
        return _userLayoutCenter.y;
    }
}

// Turns the centre into a frame: a 320 by 50 banner with layout 1 in a 320 by 480 parent has its
// centre at (160, 455) and its origin at (0, 430).
void OxlenADBanner::layoutBannerImpl()
{
    UIView* parent = _view->Superview();
    if (parent == nullptr)
        return;
    const CGSize size = _view->SizeThatFits(parent->Bounds().size);
    const double x = static_cast<float>(layoutXImpl(*parent, size.width));
    const double y = static_cast<float>(layoutYImpl(*parent, size.height));
    _view->SetFrame({{x - size.width / 2.0, y - size.height / 2.0}, size});
    parent->LayoutSubviews();
}

bool OxlenADBanner::RespondsTo(ViewControllerSelector selector) const
{
    return selector == ViewControllerSelector::interfaceWillChangeOrientation ||
           selector == ViewControllerSelector::interfaceDidChangeOrientation;
}

void OxlenADBanner::interfaceWillChangeOrientation(const Notification&)
{
    _view->SetHidden(true);
}

void OxlenADBanner::interfaceDidChangeOrientation(const Notification&)
{
    // A banner that is not showing stays hidden until showBanner clears the flag.
    if (_showingBanner)
        _view->SetHidden(false);
    layoutBannerImpl();
}

bool OxlenADBanner::bannerViewActionShouldBegin(ADBannerView&, bool willLeaveApplication)
{
    // The player pauses only for an action that stays inside the application.
    if (!willLeaveApplication)
        PlayerSetPaused(true);
    return true;
}

void OxlenADBanner::bannerViewActionDidFinish(ADBannerView&)
{
    PlayerSetPaused(false);
    RaiseDeferredShellEvent(kDeferredBannerClicked);
}

void OxlenADBanner::bannerViewDidLoadAd(ADBannerView&)
{
    RaiseDeferredShellEvent(kDeferredBannerLoaded);
}

void OxlenADBanner::bannerViewDidFailToReceiveAd(ADBannerView&, const std::string& description)
{
    std::printf("ADBannerView error: %s\n", description.c_str());
    // Cleared before the layout below, which thereby moves the banner out of sight. A later
    // successful load does not bring it back; that takes showBanner(true).
    _showingBanner = false;
    RaiseDeferredShellEvent(kDeferredBannerFailed);
    layoutBannerImpl();
}

int32_t GetInterstitialPresentationState()
{
    return s_InterstitialState;
}

OxlenInterstitialAd::OxlenInterstitialAd(UIViewController* presentController, bool autoReload)
    : _view(std::make_unique<ADInterstitialAd>()), _presentController(presentController),
      _autoReload(autoReload)
{
    RegisterViewControllerListener(this);
    _view->SetDelegate(this);
}

OxlenInterstitialAd::~OxlenInterstitialAd()
{
    UnregisterViewControllerListener(this);
    if (_view)
        _view->SetDelegate(nullptr);
}

void OxlenInterstitialAd::show()
{
    // Set before presenting, so that a disappearance reported during the call already finds state
    // 1.
    s_InterstitialState = 1;
    if (_view)
        _view->PresentFromViewController(_presentController);
}

void OxlenInterstitialAd::unloadAD()
{
    if (_view)
        _view->SetDelegate(nullptr);
    _view.reset();
}

void OxlenInterstitialAd::reloadAD()
{
    unloadAD();
    _view = std::make_unique<ADInterstitialAd>();
    _view->SetDelegate(this);
}

bool OxlenInterstitialAd::RespondsTo(ViewControllerSelector selector) const
{
    return selector == ViewControllerSelector::viewDidDisappear ||
           selector == ViewControllerSelector::viewWillAppear;
}

void OxlenInterstitialAd::viewDidDisappear(const Notification&)
{
    // Other disappearances of the view find a different state and do not pause the player.
    if (s_InterstitialState == 1)
    {
        PlayerSetPaused(true);
        s_InterstitialState = 2;
    }
}

void OxlenInterstitialAd::viewWillAppear(const Notification&)
{
    // Resumes only after a pause made above; an appearance in state 1 changes nothing.
    if (s_InterstitialState == 2)
    {
        PlayerSetPaused(false);
        s_InterstitialState = 0;
    }
}

bool OxlenInterstitialAd::interstitialAdActionShouldBegin(ADInterstitialAd&, bool)
{
    return true;
}

void OxlenInterstitialAd::interstitialAdDidFail(ADInterstitialAd&, const std::string& description)
{
    std::printf("ADInterstitialAd error: %s\n", description.c_str());
    // A failed ad is replaced whatever _autoReload says.
    reloadAD();
}

void OxlenInterstitialAd::interstitialAdDidUnload(ADInterstitialAd&)
{
    // Without automatic reloading view() is null from here on until reloadAD is called.
    if (_autoReload)
        reloadAD();
    else
        unloadAD();
}

void OxlenInterstitialAd::interstitialAdActionDidFinish(ADInterstitialAd&)
{
    if (_autoReload)
        reloadAD();
    else
        unloadAD();
}

void OxlenInterstitialAd::interstitialAdDidLoad(ADInterstitialAd&)
{
    RaiseDeferredShellEvent(kDeferredInterstitialLoaded);
}
