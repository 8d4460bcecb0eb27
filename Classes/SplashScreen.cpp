/*
 * Covers the window with launch artwork, matches it to the interface orientation and takes it away
 * again; a centred spinner is handled separately. ShowSplashScreen makes the controller, whose
 * create reduces the information file, device and screen to a SplashFacts record. That record
 * picks between a storyboard view and a launch image, shapes the image's file name and decides how
 * rotation is treated. Splash view, controller and spinner are each a single object owned by a
 * file-level pointer, while the views and window are handed raw pointers, so the hide functions
 * detach before they free.
 */
#include "Classes/SplashScreen.h"

#include "Classes/Orientation.h"
#include "Classes/ShellState.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/UIDevice.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"

#include <algorithm>
#include <optional>

namespace
{
std::unique_ptr<SplashScreen> s_Splash;
std::unique_ptr<SplashScreenController> s_Controller;

// The spinner centred on its parent.
class ActivityIndicator : public UIActivityIndicatorView
{
public:
    using UIActivityIndicatorView::UIActivityIndicatorView;

    void show(UIView* parent)
    {
        // Set before the first layout, which would otherwise return without placing the spinner;
        // later layout passes use it to centre again.
        m_Parent = parent;
        parent->AddSubview(this);
        StartAnimating();
        LayoutSubviews();
    }
    void LayoutSubviews() override
    {
        if (m_Parent == nullptr)
            return;
        const CGSize parent = m_Parent->Bounds().size;
        const CGSize size = Bounds().size;
        // A 20x20 spinner in a 320x480 parent lands at (150, 230).
        SetFrame({{parent.width / 2.0 - size.width / 2.0, parent.height / 2.0 - size.height / 2.0}, size});
    }

private:
    UIView* m_Parent = nullptr;
};
std::unique_ptr<ActivityIndicator> s_Indicator;

bool Contains(const std::vector<std::string>& list, const char* value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

// Orientation flags come from exact matches in the list. A missing key, or a value that is not a
// string list, leaves all four false, and a launch storyboard then counts as landscape.
SplashFacts ComputeSplashFacts(const PlistDictionary& info, const char* storyboardName, bool tablet,
                               CGSize screen, bool osAtLeast8)
{
    SplashFacts facts;
    if (const auto found = info.find("UISupportedInterfaceOrientations"); found != info.end())
        if (const auto* list = std::get_if<std::vector<std::string>>(&found->second))
        {
            facts.portrait = Contains(*list, "UIInterfaceOrientationPortrait");
            facts.upsideDown = Contains(*list, "UIInterfaceOrientationPortraitUpsideDown");
            facts.landscapeRight = Contains(*list, "UIInterfaceOrientationLandscapeRight");
            facts.landscapeLeft = Contains(*list, "UIInterfaceOrientationLandscapeLeft");
        }
    facts.tablet = tablet;
    // Either side may be the long one, so 414x736 and 736x414 both match.
    facts.orientationAware = tablet || screen.height == 736.0 || screen.width == 736.0;
    // Just one fixed name per device kind is accepted; another storyboard name leads to launch
    // images instead. The null test must stay first, as std::string cannot be built from a null
    // pointer.
    facts.usesLaunchStoryboard =
        storyboardName != nullptr && osAtLeast8 &&
        std::string(storyboardName) == (tablet ? "LaunchScreen-iPad" : "LaunchScreen-iPhone");
    facts.landscapeStoryboard = facts.usesLaunchStoryboard && !facts.portrait && !facts.upsideDown;
    return facts;
}

// Joins base, system, orientation, height and scale parts in that fixed order. A 414x736 phone at
// scale 3 in orientation 1, with portrait supported, gives "LaunchImage-800-Portrait-736h@3x"; a
// tablet at scale 2 in orientation 3, with landscape supported and osAtLeast7 true, gives
// "LaunchImage-700-Landscape@2x~ipad".
std::string LaunchImageName(const SplashFacts& facts, int32_t orientation, bool osAtLeast7, CGSize screen,
                            double scale)
{
    const bool anyPortrait = facts.portrait || facts.upsideDown;
    const bool anyLandscape = facts.landscapeRight || facts.landscapeLeft;
    std::string orientationSuffix;
    if (facts.orientationAware)
    {
        // An orientation the application does not list falls through to one it does, with portrait
        // preferred. With nothing listed the result is "-Landscape".
        if ((orientation == 1 || orientation == 2) && anyPortrait)
            orientationSuffix = "-Portrait";
        else if ((orientation == 3 || orientation == 4) && anyLandscape)
            orientationSuffix = "-Landscape";
        else
            orientationSuffix = anyPortrait ? "-Portrait" : "-Landscape";
    }
    std::string osSuffix = osAtLeast7 ? "-700" : "";

    if (facts.tablet)
    {
        // Tablet names carry no height part and know two scales, so scale 3 also ends in
        // "@2x~ipad".
        const std::string scaleSuffix = std::min(scale, 2.0) <= 1.0 ? "" : "@2x";
        return "LaunchImage" + osSuffix + orientationSuffix + scaleSuffix + "~ipad";
    }

    const double capped = std::min(scale, 3.0);
    std::string scaleSuffix = capped <= 1.0 ? "" : capped <= 2.0 ? "@2x" : "@3x";
    std::string heightSuffix;
    if (screen.height == 568.0 || screen.width == 568.0)
        heightSuffix = "-568h";
    else if (screen.height == 667.0 || screen.width == 667.0)
    {
        // The 667- and 736-point names use "-800" whatever osAtLeast7 says.
        heightSuffix = "-667h";
        osSuffix = "-800";
        // A 667-point screen that reports scale 3 still asks for the "@2x" file.
        if (scale > 2.0)
            scaleSuffix = "@2x";
    }
    else if (screen.height == 736.0 || screen.width == 736.0)
    {
        heightSuffix = "-736h";
        osSuffix = "-800";
    }
    return "LaunchImage" + osSuffix + orientationSuffix + heightSuffix + scaleSuffix;
}

const char* GetLaunchStoryboardName()
{
    // Kept in a static so that the returned pointer stays valid after the call. A value that is
    // not a string counts as absent.
    static const std::optional<std::string> s_Name = []() -> std::optional<std::string>
    {
        const PlistDictionary& info = Bundle::Main().InfoDictionary();
        const auto found = info.find("UILaunchStoryboardName");
        if (found == info.end())
            return std::nullopt;
        if (const std::string* name = std::get_if<std::string>(&found->second))
            return *name;
        return std::nullopt;
    }();
    return s_Name ? s_Name->c_str() : nullptr;
}

SplashScreen* SplashScreen::Instance()
{
    return s_Splash.get();
}

// Fills the splash with its content and may be called again on rotation. The storyboard view is
// loaded once and kept, whereas the launch image is looked up each time because its name can
// depend on the orientation.
void SplashScreen::updateOrientation(int32_t orientation)
{
    const SplashScreenController* controller = SplashScreenController::Instance();
    if (controller == nullptr)
        return;
    const SplashFacts& facts = controller->facts();
    if (facts.usesLaunchStoryboard)
    {
        if (!m_XibView)
        {
            m_XibView = LoadNibNamed(Bundle::Main().BundlePath(),
                                     facts.tablet ? "LaunchScreen-iPad" : "LaunchScreen-iPhone");
            if (m_XibView)
                AddSubview(m_XibView.get());
        }
        // With a storyboard selected, launch images are not tried even if the nib gave no view;
        // the next call tries the nib again.
        return;
    }

    // An image found under the plain name wins, so the orientation matters only when this lookup
    // finds nothing.
    std::shared_ptr<UIImage> image = UIImage::ImageNamed("LaunchImage");
    if (!image)
    {
        const UIScreen* screen = UIScreen::MainScreen();
        const std::string name = LaunchImageName(facts, orientation, GetShellState().osAtLeast7_0,
                                                 screen->Bounds().size, screen->Scale());
        image = UIImage::ImageWithContentsOfFile(Bundle::Main().BundlePath() + "/" + name + ".png");
    }
    // Reusing the view lets a rotation swap the picture without stacking a second subview.
    if (m_ImageView)
        m_ImageView->SetImage(std::move(image));
    else
    {
        m_ImageView = std::make_unique<UIImageView>(std::move(image));
        AddSubview(m_ImageView.get());
    }
}

void SplashScreen::LayoutSubviews()
{
    // The storyboard view has precedence; before either view exists there is nothing to size.
    UIView* content = m_XibView ? m_XibView.get() : m_ImageView.get();
    if (content != nullptr)
        content->SetFrame(Bounds());
}

void SplashScreen::FreeSubviews()
{
    m_ImageView.reset();
    m_XibView.reset();
}

SplashScreenController* SplashScreenController::Instance()
{
    return s_Controller.get();
}

void SplashScreenController::create(UIWindow* window)
{
    const UIScreen* screen = UIScreen::MainScreen();
    m_Facts = ComputeSplashFacts(Bundle::Main().InfoDictionary(), GetLaunchStoryboardName(),
                                 UIDevice::CurrentDevice().UserInterfaceIdiom() != 0, screen->Bounds().size,
                                 GetShellState().osAtLeast8_0);

    s_Splash = std::make_unique<SplashScreen>(screen->Bounds());
    SplashScreen& splash = *s_Splash;
    splash.SetContentScaleFactor(screen->Scale());
    // Phone artwork that does not turn narrows the supported orientations: if portrait or upside
    // down is listed, both landscape flags are dropped. On a 320x568 phone listing portrait and
    // both landscapes, SupportedInterfaceOrientations then answers 2 instead of 26.
    if (m_Facts.orientationAware)
        splash.SetAutoresizingMask(18);
    else if (m_Facts.portrait || m_Facts.upsideDown)
        m_Facts.landscapeLeft = m_Facts.landscapeRight = false;
    // A storyboard keeps one landscape side, with right winning over left.
    if (m_Facts.landscapeRight && m_Facts.usesLaunchStoryboard)
        m_Facts.landscapeLeft = false;

    SetView(&splash);
    SetWantsFullScreenLayout(true);
    window->AddSubview(&splash);
    window->SetRootViewController(this);
    window->BringSubviewToFront(&splash);

    splash.updateOrientation(ConvertToEngineOrientation(InterfaceOrientation()));
    // Turning artwork takes the current interface orientation; other artwork is pinned to 3 for a
    // landscape storyboard and to 1 otherwise.
    ApplyOrientationToView(*this, splash,
                           m_Facts.orientationAware      ? InterfaceOrientation()
                           : m_Facts.landscapeStoryboard ? 3
                                                         : 1);
}

// Each bit is 1 shifted left by the UIKit interface orientation: portrait 1 gives 2, upside down 2
// gives 4, landscape right 3 gives 8 and landscape left 4 gives 16.
uint32_t SplashScreenController::SupportedInterfaceOrientations() const
{
    return (m_Facts.portrait ? 2u : 0u) | (m_Facts.upsideDown ? 4u : 0u) |
           (m_Facts.landscapeRight ? 8u : 0u) | (m_Facts.landscapeLeft ? 16u : 0u);
}

void SplashScreenController::WillRotateToInterfaceOrientation(int32_t toOrientation, double duration)
{
    // The two rotate callbacks act only when the transition handler is not in use, so one rotation
    // is not handled both here and in ViewWillTransitionToSize. Turning artwork is exchanged
    // before the rotation runs.
    if (!UsesTransitionHandler() && m_Facts.orientationAware && s_Splash)
        s_Splash->updateOrientation(ConvertToEngineOrientation(toOrientation));
    UIViewController::WillRotateToInterfaceOrientation(toOrientation, duration);
}

void SplashScreenController::DidRotateFromInterfaceOrientation(int32_t fromOrientation)
{
    // Fixed artwork gets its pinned orientation applied again once the rotation is over.
    if (!UsesTransitionHandler() && !m_Facts.orientationAware && s_Splash)
        ApplyOrientationToView(*this, *s_Splash, m_Facts.landscapeStoryboard ? 3 : 1);
    UIViewController::DidRotateFromInterfaceOrientation(fromOrientation);
}

void SplashScreenController::ViewWillTransitionToSize(CGSize size,
                                                      UIViewControllerTransitionCoordinator& coordinator)
{
    if (UsesTransitionHandler())
    {
        // The callback brings a size and a transform but no orientation, so the target is worked
        // out from the current orientation and the transform.
        const int32_t target = OrientationAfterTransform(
            ConvertToIosScreenOrientation(InterfaceOrientation()), coordinator.TargetTransform());
        if (m_Facts.orientationAware && s_Splash)
            s_Splash->updateOrientation(target);
        coordinator.AnimateAlongsideTransition([] {},
                                               [this]
                                               {
                                                   if (!m_Facts.orientationAware && s_Splash)
                                                       ApplyOrientationToView(*this, *s_Splash, 1);
                                               });
    }
    UIViewController::ViewWillTransitionToSize(size, coordinator);
}

void ShowSplashScreen(UIWindow* window, OxlenAppController* application)
{
    if (window == nullptr)
        return;
    // Stored before create runs, because updateOrientation, called from create, finds the facts
    // through SplashScreenController::Instance().
    s_Controller = std::make_unique<SplashScreenController>(application);
    s_Controller->create(window);
}

void HideSplashScreen()
{
    // The root is cleared only while it is still this controller, so one installed in the meantime
    // stays. This has to precede RemoveFromSuperview, since the window is found through the
    // splash's superview.
    if (s_Controller && s_Controller->View() != nullptr)
        if (UIWindow* window = dynamic_cast<UIWindow*>(s_Controller->View()->Superview()))
            if (window->RootViewController() == s_Controller.get())
                window->SetRootViewController(nullptr);
    if (s_Splash)
    {
        s_Splash->RemoveFromSuperview();
        s_Splash->FreeSubviews();
    }
    s_Splash.reset();
    s_Controller.reset();
}

void ShowActivityIndicator(UIView* parent, int32_t style)
{
    // While a spinner exists, further calls are ignored: its style and parent stay as first given
    // until HideActivityIndicator.
    if (s_Indicator || style < 0 || parent == nullptr)
        return;
    s_Indicator = std::make_unique<ActivityIndicator>(style);
    s_Indicator->SetContentScaleFactor(UIScreen::MainScreen()->Scale());
    s_Indicator->show(parent);
}

void HideActivityIndicator()
{
    if (!s_Indicator)
        return;
    s_Indicator->StopAnimating();
    s_Indicator->RemoveFromSuperview();
    s_Indicator.reset();
}

UIActivityIndicatorView* GetActivityIndicator()
{
    return s_Indicator.get();
}
