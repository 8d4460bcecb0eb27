#pragma once
#include "Platform/Foundation/InfoPlist.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIViewController.h"

#include <cstdint>
#include <string>

class OxlenAppController;

// The controllers that own the engine view. Every one rotates through the same handlers: from system
// version 8 on the transition handler, before it the will-rotate and did-rotate pair (the others fall
// through to the plain controller's behaviour).
class OxlenViewControllerBase : public UIViewController
{
public:
    // The application whose orientation the rotations change and whose root view controller the
    // notifications carry; null for a controller outside an application (its rotations reach no one).
    explicit OxlenViewControllerBase(OxlenAppController* application);

    bool ShouldAutorotate() const override { return true; }
    // "UIStatusBarHidden" of the bundle's information file (hidden when absent), read once.
    bool PrefersStatusBarHidden() const override;
    // 1 for the black status bar styles of the information file, else 0; read once.
    int32_t PreferredStatusBarStyle() const override;

    // The base, then the matching "kOxlenView..." notification.
    void ViewDidDisappear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    void ViewDidAppear(bool animated) override;
    void ViewWillAppear(bool animated) override;

    void WillRotateToInterfaceOrientation(int32_t toOrientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int32_t fromOrientation) override;
    // A target orientation the controller does not support changes nothing (the base is not reached).
    void ViewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator& coordinator) override;

protected:
    // Whether the transition handler (system version 8 and later) rotates, else the will/did pair.
    bool UsesTransitionHandler() const { return m_TransitionHandler; }
    OxlenAppController* Application() const { return m_Application; }

private:
    // Posts on the default notification center with the application's root view controller as object.
    void PostNotification(const std::string& name) const;

    OxlenAppController* m_Application;
    bool m_TransitionHandler;
};

// Auto rotation: every orientation the screen manager allows. Only for a game that asked to autorotate.
class OxlenDefaultViewController : public OxlenViewControllerBase
{
public:
    using OxlenViewControllerBase::OxlenViewControllerBase;
    uint32_t SupportedInterfaceOrientations() const override;
};

// One fixed interface orientation; appearing sets the application's orientation to it.
template <int32_t FixedOrientation> class OxlenFixedOrientationViewController : public OxlenViewControllerBase
{
public:
    using OxlenViewControllerBase::OxlenViewControllerBase;
    uint32_t SupportedInterfaceOrientations() const override { return 1u << FixedOrientation; }
    void ViewWillAppear(bool animated) override;
};

using OxlenPortraitOnlyViewController = OxlenFixedOrientationViewController<1>;
using OxlenPortraitUpsideDownOnlyViewController = OxlenFixedOrientationViewController<2>;
using OxlenLandscapeRightOnlyViewController = OxlenFixedOrientationViewController<3>;
using OxlenLandscapeLeftOnlyViewController = OxlenFixedOrientationViewController<4>;

// The status bar facts of an information file.
bool StatusBarHiddenFromInfo(const PlistDictionary& info);
int32_t StatusBarStyleFromInfo(const PlistDictionary& info);

// An object told of the root controller's appearance and the interface's rotation; it answers which of the
// calls it takes.
enum class ViewControllerSelector
{
    viewDidDisappear,
    viewWillDisappear,
    viewDidAppear,
    viewWillAppear,
    interfaceWillChangeOrientation,
    interfaceDidChangeOrientation,
};

class ViewControllerListener
{
public:
    virtual ~ViewControllerListener() = default;
    virtual bool RespondsTo(ViewControllerSelector selector) const = 0;
    virtual void viewDidDisappear(const Notification&) {}
    virtual void viewWillDisappear(const Notification&) {}
    virtual void viewDidAppear(const Notification&) {}
    virtual void viewWillAppear(const Notification&) {}
    virtual void interfaceWillChangeOrientation(const Notification&) {}
    virtual void interfaceDidChangeOrientation(const Notification&) {}
};

void RegisterViewControllerListener(ViewControllerListener* listener);
void UnregisterViewControllerListener(ViewControllerListener* listener);
