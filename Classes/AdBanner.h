#pragma once
#include "Classes/ViewControllers.h"
#include "Platform/iAd/AdViews.h"

#include <cstdint>
#include <memory>

// An ad banner over the game view, placed by its layout (-1 manual at the user centre; bits 0-1 the vertical
// place: 0 top, 1 bottom, 2 centre, 3 user; bits 2-3 the horizontal place of a medium rectangle, likewise)
// and moved below the parent's bottom edge while not showing. Touches on it reach the engine in the main
// view.
class OxlenADBanner : public ADBannerViewDelegate, public ViewControllerListener
{
public:
    OxlenADBanner(UIView* parent, int32_t layout, int32_t adType = 0);
    ~OxlenADBanner() override;

    ADBannerView* view() const { return _view.get(); }
    bool adVisible() const { return _showingBanner; }
    void layoutBanner(int32_t layout);
    void positionForUserLayout(CGPoint center);
    void showBanner(bool show);
    void layoutBannerImpl();

    bool RespondsTo(ViewControllerSelector selector) const override;
    void interfaceWillChangeOrientation(const Notification&) override;
    void interfaceDidChangeOrientation(const Notification&) override;

    bool bannerViewActionShouldBegin(ADBannerView& banner, bool willLeaveApplication) override;
    void bannerViewActionDidFinish(ADBannerView& banner) override;
    void bannerViewDidLoadAd(ADBannerView& banner) override;
    void bannerViewDidFailToReceiveAd(ADBannerView& banner, const std::string& description) override;

private:
    double layoutXImpl(const UIView& parent, double width) const;
    double layoutYImpl(const UIView& parent, double height) const;

    std::unique_ptr<ADBannerView> _view;
    CGPoint _userLayoutCenter;
    int32_t _bannerLayout;
    bool _showingBanner = false;
};

// Interstitial presentation: 0 idle, 1 shown (presentation asked for), 2 covering the game (player paused).
int32_t GetInterstitialPresentationState();

// Full-screen ads presented from a controller; the player pauses while the ad covers the game.
class OxlenInterstitialAd : public ADInterstitialAdDelegate, public ViewControllerListener
{
public:
    OxlenInterstitialAd(UIViewController* presentController, bool autoReload);
    ~OxlenInterstitialAd() override;

    ADInterstitialAd* view() const { return _view.get(); }
    void show();
    void unloadAD();
    void reloadAD();

    bool RespondsTo(ViewControllerSelector selector) const override;
    void viewDidDisappear(const Notification&) override;
    void viewWillAppear(const Notification&) override;

    bool interstitialAdActionShouldBegin(ADInterstitialAd& ad, bool willLeaveApplication) override;
    void interstitialAdDidFail(ADInterstitialAd& ad, const std::string& description) override;
    void interstitialAdDidUnload(ADInterstitialAd& ad) override;
    void interstitialAdActionDidFinish(ADInterstitialAd& ad) override;
    void interstitialAdDidLoad(ADInterstitialAd& ad) override;

private:
    std::unique_ptr<ADInterstitialAd> _view;
    UIViewController* _presentController;
    bool _autoReload;
};
