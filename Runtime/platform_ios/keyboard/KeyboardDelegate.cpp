/*
 * Runs the on-screen keyboard through one shared delegate that owns a multi-line text view, a
 * single-line field and their toolbars. KeyboardSetParams picks and fills the control,
 * KeyboardShow makes it first responder, and the keyboard notifications then place the editor and
 * record the covered area. The done and cancel buttons and the field's return key end in hide(),
 * which sets the done flag; the active flag is worked out again when the system reports the
 * keyboard gone. The wish to hide the input is kept outside the delegate, so it can be set before
 * one exists.
 */
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"

#include "Platform/Device/DeviceGeneration.h"
#include "Platform/QuartzCore/CATransaction.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIDevice.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/platform_ios/input/TouchInput.h"

#include <algorithm>
#include <cmath>

namespace
{
// Lives until the process ends, past the static objects it would reach when destroyed at exit.
KeyboardDelegate* s_Instance = nullptr;
bool s_RequestedInputHidden = false;
bool s_InputHiddenPending = false;

constexpr const char* kKeyboardSource = "Classes/UI/Keyboard";
constexpr int64_t kReturnKeyDefault = 0;
constexpr int64_t kReturnKeyDone = 9;

void ReportKeyboardAssertion(const char* message, int32_t line)
{
    ReportStringFromSource(message, kReportAssert, 0, kKeyboardSource, line);
}

// Smallest rectangle around both; an empty one still counts by its origin. A keyboard at y 300 of
// height 216 and an editor at y 232 of height 48 give y 232 and height 284.
CGRect Union(CGRect a, CGRect b)
{
    const double left = std::min(a.origin.x, b.origin.x);
    const double top = std::min(a.origin.y, b.origin.y);
    const double right = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const double bottom = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return {{left, top}, {right - left, bottom - top}};
}

// The system's text replacement of iOS 7 misses the control's text property: the whole text is selected and
// replaced by typing first.
bool IsSystemVersion7()
{
    const std::string& version = UIDevice::CurrentDevice().SystemVersion();
    return CompareVersionsNumerically(version, "7.0") >= 0 && CompareVersionsNumerically(version, "8.0") < 0;
}
} // namespace

void KeyboardDelegate::Initialize()
{
    if (s_Instance != nullptr)
    {
        ReportKeyboardAssertion("[KeyboardDelegate Initialize] called after creating keyboard", 96);
        return;
    }
    s_Instance = new KeyboardDelegate();
}

KeyboardDelegate& KeyboardDelegate::Instance()
{
    if (s_Instance == nullptr)
        s_Instance = new KeyboardDelegate();
    return *s_Instance;
}

KeyboardDelegate* KeyboardDelegate::Existing()
{
    return s_Instance;
}

// Clears the input wish too, so a later delegate does not inherit it.
void KeyboardDelegate::Destroy()
{
    delete s_Instance;
    s_Instance = nullptr;
    s_RequestedInputHidden = false;
    s_InputHiddenPending = false;
}

KeyboardDelegate::KeyboardDelegate()
{
    // s_Instance is assigned only after the constructor returns, so a non-null value here means an
    // earlier delegate.
    if (s_Instance != nullptr)
        ReportKeyboardAssertion("You can have only one instance of KeyboardDelegate", 111);

    m_TextView = std::make_unique<UITextView>(CGRect{{0.0, 480.0}, {480.0, 30.0}});
    m_TextView->SetFont(UIFont::SystemFontOfSize(18.0));
    m_TextView->SetHidden(true);

    m_TextField = std::make_unique<UITextField>(CGRect{{0.0, 0.0}, {120.0, 30.0}});
    m_TextField->SetDelegate(this);
    m_TextField->SetBorderStyle(3);
    m_TextField->SetFont(UIFont::SystemFontOfSize(20.0));
    m_TextField->SetClearButtonMode(1);

    m_ViewToolbar = std::make_unique<UIToolbar>(CGRect{{0.0, 160.0}, {320.0, 64.0}});
    m_FieldToolbar = std::make_unique<UIToolbar>(CGRect{{0.0, 160.0}, {320.0, 64.0}});
    m_ViewToolbar->SetHidden(false);
    m_FieldToolbar->SetHidden(false);
    // Mode 0 keeps touches on the toolbars away from the game; the views are stored by pointer, so
    // the destructor must unregister them.
    RegisterTouchView(m_ViewToolbar.get(), 0);
    RegisterTouchView(m_FieldToolbar.get(), 0);

    const UIBarButtonItem doneItem{0, nullptr, [this] { textInputDone(); }};
    const UIBarButtonItem cancelItem{1, nullptr, [this] { textInputCancel(); }};
    m_ViewToolbar->SetItems({doneItem, cancelItem});
    m_FieldToolbar->SetItems({UIBarButtonItem{-1, m_TextField.get(), nullptr}, doneItem, cancelItem});
    m_FieldToolbar->AddSubview(m_TextField.get());

    NotificationCenter& center = NotificationCenter::Default();
    center.AddObserver(this, "UIKeyboardDidShowNotification",
                       [this](const Notification& n) { keyboardDidShow(n); });
    center.AddObserver(this, "UIKeyboardWillHideNotification",
                       [this](const Notification& n) { keyboardWillHide(n); });
    center.AddObserver(this, "UIKeyboardDidChangeFrameNotification",
                       [this](const Notification& n) { keyboardDidChangeFrame(n); });
}

KeyboardDelegate::~KeyboardDelegate()
{
    // The observers capture this, so they go before the controls resign; a hide notification must
    // not reach a half-destroyed object.
    NotificationCenter::Default().RemoveObserver(this);
    UnregisterTouchView(m_ViewToolbar.get());
    UnregisterTouchView(m_FieldToolbar.get());
    m_TextView->ResignFirstResponder();
    m_TextField->ResignFirstResponder();
}

void KeyboardDelegate::setKeyboardParams(const KeyboardParams& params)
{
    // Must come before the views are switched, since hide() works on the current ones; the done
    // flag it sets is cleared below.
    if (_active)
        hide();

    initialText = params.text != nullptr ? params.text : "";
    _multiline = params.multiline;
    keyboardType = params.keyboardType;

    UITextInputView* control = nullptr;
    if (_multiline)
    {
        m_TextView->SetText(initialText);
        control = m_TextView.get();
        m_TextView->SetInputAccessoryView(m_ViewToolbar.get());
        m_InputView = m_TextView.get();
        m_EditView = m_TextView.get();
    }
    else
    {
        m_TextField->SetPlaceholder(params.placeholder != nullptr ? params.placeholder : "");
        m_TextField->SetText(initialText);
        control = m_TextField.get();
        m_InputView = m_TextField.get();
        // For a single line the toolbar holding the field is moved and hidden, while the field
        // takes the input; for several lines the text view is both.
        m_EditView = m_FieldToolbar.get();
    }
    control->SetKeyboardType(params.keyboardType);
    control->SetAutocorrectionType(params.autocorrectionType);
    control->SetSecureTextEntry(params.secure);
    control->SetKeyboardAppearance(params.keyboardAppearance);

    shouldHideInput(s_RequestedInputHidden);
    _done = false;
    _canceled = false;
    // Active from here on, before any keyboard is on screen.
    _active = true;
}

void KeyboardDelegate::show()
{
    showUI();
}

void KeyboardDelegate::hide()
{
    hideUI();
    _done = true;
}

void KeyboardDelegate::showUI()
{
    if (m_EditView == nullptr)
        return;
    // Kept hidden until positionInput has placed it and updateInputHidden reveals it.
    m_EditView->SetHidden(true);
    if (UIView* main = GetMainGameView())
        main->AddSubview(m_EditView);
    // A control must be in the view hierarchy to become first responder, so it is added first.
    m_InputView->BecomeFirstResponder();
}

void KeyboardDelegate::hideUI()
{
    if (m_EditView == nullptr)
        return;
    m_InputView->ResignFirstResponder();
    m_EditView->RemoveFromSuperview();
    m_EditView->SetHidden(true);
}

void KeyboardDelegate::systemHideKeyboard()
{
    const UITextInputView* responder = UITextInputView::FirstResponder();
    // True only when the text view is still first responder; for a single line m_EditView is the
    // toolbar, so this gives false.
    _active =
        m_EditView != nullptr && responder != nullptr && static_cast<const UIView*>(responder) == m_EditView;
    if (m_EditView != nullptr)
        m_EditView->SetHidden(true);
    _area = CGRect();
}

void KeyboardDelegate::updateInputHidden()
{
    if (s_InputHiddenPending)
    {
        shouldHideInput(s_RequestedInputHidden);
        s_InputHiddenPending = false;
    }
    // With the toolbar hidden its done button is out of reach, so the return key takes that role.
    m_TextField->SetReturnKeyType(_inputHidden ? kReturnKeyDone : kReturnKeyDefault);
    if (m_EditView != nullptr)
        m_EditView->SetHidden(_inputHidden);
    if (m_InputView != nullptr)
        m_InputView->SetHidden(_inputHidden);
}

void KeyboardDelegate::positionInput(CGRect keyboard, double x, double y)
{
    if (m_EditView != nullptr)
    {
        if (_multiline)
        {
            const double height = MultilineEditorHeight(GetScreenDpi());
            m_EditView->SetFrame({{0.0, y - 48.0}, {keyboard.size.width, height}});
        }
        else
        {
            const UIApplication* application = UIApplication::SharedApplication();
            const double statusBar =
                application != nullptr ? std::trunc(application->StatusBarHeight()) : 0.0;
            // With the keyboard top at 300 and a status bar of 20 the bar starts at 232; on a 320
            // wide keyboard the field becomes 166 wide.
            m_EditView->SetFrame({{0.0, y - 48.0 - statusBar}, {keyboard.size.width, 48.0}});
            const CGRect field = m_TextField->Frame();
            m_TextField->SetFrame({field.origin, {keyboard.size.width - 154.0, field.size.height}});
        }
    }
    _area = {{x, y}, keyboard.size};
    updateInputHidden();
}

// The editor counts only while visible; hidden, the answer is the keyboard's area, which is empty
// once it is gone.
CGRect KeyboardDelegate::queryArea() const
{
    if (m_EditView == nullptr || m_EditView->IsHidden())
        return _area;
    return Union(_area, m_EditView->Frame());
}

std::string KeyboardDelegate::getText() const
{
    // A cancel discards the edits by answering with the text given to setKeyboardParams; text from
    // setText is discarded as well.
    if (_canceled)
        return initialText;
    return _multiline ? m_TextView->Text() : m_TextField->Text();
}

void KeyboardDelegate::setText(const std::string& text)
{
    UITextInputView* control =
        _multiline ? static_cast<UITextInputView*>(m_TextView.get()) : m_TextField.get();
    if (IsSystemVersion7())
    {
        control->SelectAll();
        control->InsertText(text);
    }
    control->SetText(text);
}

void KeyboardDelegate::shouldHideInput(bool hide)
{
    const bool hasReturnKey =
        keyboardType == 0 || keyboardType == 1 || keyboardType == 2 || keyboardType == 3 || keyboardType == 7;
    // Other keyboard types keep the input visible even when hiding is asked for, as their
    // toolbar's done button is needed to finish.
    _inputHidden = hide && hasReturnKey;
}

bool KeyboardDelegate::textFieldShouldReturn(UITextField&)
{
    hide();
    return true;
}

void KeyboardDelegate::textInputDone()
{
    hide();
}

void KeyboardDelegate::textInputCancel()
{
    _canceled = true;
    hide();
}

// Reads the keyboard's end frame and shifts it from window to main view coordinates: with the view
// 20 down, y 500 becomes 480. False leaves frame unchanged.
bool KeyboardDelegate::KeyboardFrameInMainView(const Notification& notification, CGRect& frame)
{
    const auto found = notification.userInfo.find("UIKeyboardFrameEndUserInfoKey");
    if (found == notification.userInfo.end())
        return false;
    const CGRect* end = std::any_cast<CGRect>(&found->second);
    if (end == nullptr)
        return false;
    frame = *end;
    if (const UIView* main = GetMainGameView())
    {
        const CGPoint origin = main->OriginInWindow();
        frame.origin.x -= origin.x;
        frame.origin.y -= origin.y;
    }
    return true;
}

void KeyboardDelegate::keyboardDidShow(const Notification& notification)
{
    CGRect frame;
    // No input view means no parameters were ever set, so the keyboard belongs to something else.
    if (m_InputView == nullptr || !KeyboardFrameInMainView(notification, frame))
        return;
    positionInput(frame, frame.origin.x, frame.origin.y);
    _active = true;
}

void KeyboardDelegate::keyboardWillHide(const Notification&)
{
    systemHideKeyboard();
}

void KeyboardDelegate::keyboardDidChangeFrame(const Notification& notification)
{
    _active = true;
    CGRect frame;
    if (!KeyboardFrameInMainView(notification, frame))
        return;
    const UIView* main = GetMainGameView();
    const double height = main != nullptr ? main->Bounds().size.height : 0.0;
    // A top at or below the view's bottom edge means the keyboard has left the screen;
    // systemHideKeyboard then works out _active again.
    if (frame.origin.y >= height)
        systemHideKeyboard();
    else
        positionInput(frame, frame.origin.x, frame.origin.y);
}

void KeyboardDelegate::StartReorientation()
{
    KeyboardDelegate* keyboard = s_Instance;
    if (keyboard == nullptr || !keyboard->_active)
        return;
    CATransaction::Begin();
    // hideUI rather than hide, so rotating does not mark the input done.
    keyboard->hideUI();
    CATransaction::Commit();
    keyboard->_rotating = true;
}

void KeyboardDelegate::FinishReorientation()
{
    KeyboardDelegate* keyboard = s_Instance;
    // Tests _rotating, not _active, since the hide at the start may have cleared _active.
    if (keyboard == nullptr || !keyboard->_rotating)
        return;
    CATransaction::Begin();
    keyboard->showUI();
    CATransaction::Commit();
    keyboard->_rotating = false;
}

void KeyboardSetParams(int32_t keyboardType, int32_t autocorrection, bool multiline, bool secure,
                       int32_t alert, const char* text, const char* placeholder)
{
    KeyboardParams params;
    params.text = text;
    params.placeholder = placeholder;
    params.keyboardType = keyboardType;
    // Inverted: wanted gives 0, the system's default, and unwanted gives 1, which turns it off.
    params.autocorrectionType = autocorrection == 0 ? 1 : 0;
    params.keyboardAppearance = alert == 1 ? 1 : 0;
    params.multiline = multiline;
    params.secure = secure;
    KeyboardDelegate::Instance().setKeyboardParams(params);
}

void KeyboardShow()
{
    // Does not create a delegate: without parameters there is nothing to show.
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->show();
}

void KeyboardHide()
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->hide();
}

void KeyboardSetText(const char* text)
{
    KeyboardDelegate::Instance().setText(text != nullptr ? text : "");
}

std::string KeyboardGetText()
{
    // Creates the delegate when there is none, unlike the flag queries.
    return KeyboardDelegate::Instance().getText();
}

bool KeyboardIsActive()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->active();
}

bool KeyboardIsDone()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->done();
}

bool KeyboardWasCanceled()
{
    const KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    return keyboard != nullptr && keyboard->canceled();
}

void KeyboardSetInputHidden(bool hidden)
{
    s_RequestedInputHidden = hidden;
    s_InputHiddenPending = true;
    // An inactive or absent keyboard picks the wish up later, when parameters are set or it is
    // placed.
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    if (keyboard != nullptr && keyboard->active())
        keyboard->updateInputHidden();
}

double MultilineEditorHeight(float dotsPerInch)
{
    // The limit is exclusive: 326 gives 75, 264 and 300 give 100.
    return dotsPerInch > 300.0f ? 75.0 : 100.0;
}
