#pragma once
#include "Classes/ViewControllers.h"
#include "Platform/Foundation/InfoPlist.h"
#include "Platform/UIKit/UIImage.h"

#include <cstdint>
#include <memory>
#include <string>

class UIWindow;

// What decides the launch artwork: the supported orientations of the information file, the device kind, the
// screen and the launch storyboard.
struct SplashFacts
{
    bool portrait = false;
    bool upsideDown = false;
    bool landscapeRight = false;
    bool landscapeLeft = false;
    bool tablet = false;
    // Tablets and 736-point phones turn their artwork with the interface.
    bool orientationAware = false;
    bool usesLaunchStoryboard = false;
    bool landscapeStoryboard = false;
};

SplashFacts ComputeSplashFacts(const PlistDictionary& info, const char* storyboardName, bool tablet,
                               CGSize screen, bool osAtLeast8);
// The launch image's file name without ".png" for the engine orientation.
std::string LaunchImageName(const SplashFacts& facts, int32_t orientation, bool osAtLeast7, CGSize screen,
                            double scale);

// "UILaunchStoryboardName" of the main bundle's information file, read on the first call (null when absent).
const char* GetLaunchStoryboardName();

// The launch artwork over the window until the game's first frame: the storyboard's view or a launch image.
class SplashScreen : public UIImageView
{
public:
    explicit SplashScreen(CGRect frame) : UIImageView(frame) {}
    static SplashScreen* Instance();

    void updateOrientation(int32_t orientation);
    void LayoutSubviews() override;
    void FreeSubviews();

    UIImageView* imageView() const { return m_ImageView.get(); }
    UIView* xibView() const { return m_XibView.get(); }

private:
    std::unique_ptr<UIImageView> m_ImageView;
    std::unique_ptr<UIView> m_XibView;
};

class SplashScreenController : public OxlenViewControllerBase
{
public:
    using OxlenViewControllerBase::OxlenViewControllerBase;
    static SplashScreenController* Instance();

    void create(UIWindow* window);
    uint32_t SupportedInterfaceOrientations() const override;
    const SplashFacts& facts() const { return m_Facts; }

    void WillRotateToInterfaceOrientation(int32_t toOrientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int32_t fromOrientation) override;
    void ViewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator& coordinator) override;

private:
    SplashFacts m_Facts;
};

// Shows the splash screen in the window under a controller of the application.
void ShowSplashScreen(UIWindow* window, OxlenAppController* application);
void HideSplashScreen();
// Style -1 (or below) shows none.
void ShowActivityIndicator(UIView* parent, int32_t style);
void HideActivityIndicator();
UIActivityIndicatorView* GetActivityIndicator();
