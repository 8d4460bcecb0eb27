#pragma once
#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/UIViewController.h"

#include <cstdint>
#include <string>

// Ad views without an ad network: nothing ever loads here, and the delegates hear only what callers (tests)
// send them. The views keep their type, delegate and presentation.

class ADBannerView;

class ADBannerViewDelegate
{
public:
    virtual ~ADBannerViewDelegate() = default;
    virtual bool bannerViewActionShouldBegin(ADBannerView& banner, bool willLeaveApplication) = 0;
    virtual void bannerViewActionDidFinish(ADBannerView& banner) = 0;
    virtual void bannerViewDidLoadAd(ADBannerView& banner) = 0;
    virtual void bannerViewDidFailToReceiveAd(ADBannerView& banner, const std::string& description) = 0;
};

// Type 0 is the standard banner (the parent's width by 50 points), type 1 the medium rectangle (300 x 250).
class ADBannerView : public UIView
{
public:
    explicit ADBannerView(int32_t adType) : UIView({}), m_AdType(adType) {}

    int32_t AdType() const { return m_AdType; }
    ADBannerViewDelegate* Delegate() const { return m_Delegate; }
    void SetDelegate(ADBannerViewDelegate* delegate) { m_Delegate = delegate; }
    CGSize SizeThatFits(CGSize size) const;

private:
    int32_t m_AdType;
    ADBannerViewDelegate* m_Delegate = nullptr;
};

class ADInterstitialAd;

class ADInterstitialAdDelegate
{
public:
    virtual ~ADInterstitialAdDelegate() = default;
    virtual bool interstitialAdActionShouldBegin(ADInterstitialAd& ad, bool willLeaveApplication) = 0;
    virtual void interstitialAdDidFail(ADInterstitialAd& ad, const std::string& description) = 0;
    virtual void interstitialAdDidUnload(ADInterstitialAd& ad) = 0;
    virtual void interstitialAdActionDidFinish(ADInterstitialAd& ad) = 0;
    virtual void interstitialAdDidLoad(ADInterstitialAd& ad) = 0;
};

class ADInterstitialAd
{
public:
    ADInterstitialAdDelegate* Delegate() const { return m_Delegate; }
    void SetDelegate(ADInterstitialAdDelegate* delegate) { m_Delegate = delegate; }
    // Records the controller asked to present the ad; nothing is shown.
    void PresentFromViewController(UIViewController* controller) { m_PresentedFrom = controller; }
    UIViewController* PresentedFrom() const { return m_PresentedFrom; }

private:
    ADInterstitialAdDelegate* m_Delegate = nullptr;
    UIViewController* m_PresentedFrom = nullptr;
};
