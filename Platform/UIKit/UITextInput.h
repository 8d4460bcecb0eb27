#pragma once
#include "Platform/UIKit/UIView.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct UIFont
{
    double pointSize = 17.0;
    static UIFont SystemFontOfSize(double size) { return {size}; }
};

// The system keyboard's frame in window points while one is up: the bottom of the key window, this high.
constexpr double kSystemKeyboardHeight = 216.0;

// A control that takes typed text. Becoming first responder brings the system keyboard up: SDL's text input
// starts (while SDL's video runs) and "UIKeyboardDidShowNotification" and
// "UIKeyboardDidChangeFrameNotification" are posted with the keyboard's frame under
// "UIKeyboardFrameEndUserInfoKey" (a CGRect in window points at the bottom of the key window). Resigning
// posts "UIKeyboardWillHideNotification" and stops the text input. Typed text reaches the first responder.
// The controls are not drawn.
class UITextInputView : public UIView
{
public:
    using UIView::UIView;
    ~UITextInputView() override;

    const std::string& Text() const { return m_Text; }
    virtual void SetText(const std::string& text) { m_Text = text; }
    UIFont Font() const { return m_Font; }
    void SetFont(UIFont font) { m_Font = font; }
    int64_t KeyboardType() const { return m_KeyboardType; }
    void SetKeyboardType(int64_t type) { m_KeyboardType = type; }
    int64_t AutocorrectionType() const { return m_AutocorrectionType; }
    void SetAutocorrectionType(int64_t type) { m_AutocorrectionType = type; }
    int64_t KeyboardAppearance() const { return m_KeyboardAppearance; }
    void SetKeyboardAppearance(int64_t appearance) { m_KeyboardAppearance = appearance; }
    bool IsSecureTextEntry() const { return m_Secure; }
    void SetSecureTextEntry(bool secure) { m_Secure = secure; }
    int64_t ReturnKeyType() const { return m_ReturnKeyType; }
    void SetReturnKeyType(int64_t type) { m_ReturnKeyType = type; }

    bool BecomeFirstResponder();
    bool ResignFirstResponder();
    bool IsFirstResponder() const;
    static UITextInputView* FirstResponder();

    // Typing: text inserted at the end (a selection of the whole text is replaced), one character removed,
    // and the Return key (a new line here; a field asks its delegate).
    void SelectAll() { m_AllSelected = true; }
    void InsertText(const std::string& text);
    void DeleteBackward();
    virtual void ReturnKey() { InsertText("\n"); }

private:
    std::string m_Text;
    UIFont m_Font;
    int64_t m_KeyboardType = 0;
    int64_t m_AutocorrectionType = 0;
    int64_t m_KeyboardAppearance = 0;
    bool m_Secure = false;
    int64_t m_ReturnKeyType = 0;
    bool m_AllSelected = false;
};

class UITextField;

class UITextFieldDelegate
{
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldReturn(UITextField& field) = 0;
};

class UITextField : public UITextInputView
{
public:
    using UITextInputView::UITextInputView;

    const std::string& Placeholder() const { return m_Placeholder; }
    void SetPlaceholder(const std::string& placeholder) { m_Placeholder = placeholder; }
    int64_t BorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(int64_t style) { m_BorderStyle = style; }
    int64_t ClearButtonMode() const { return m_ClearButtonMode; }
    void SetClearButtonMode(int64_t mode) { m_ClearButtonMode = mode; }
    void SetDelegate(UITextFieldDelegate* delegate) { m_Delegate = delegate; }
    // Return asks the delegate; a single-line field never takes a new line.
    void ReturnKey() override;

private:
    std::string m_Placeholder;
    int64_t m_BorderStyle = 0;
    int64_t m_ClearButtonMode = 0;
    UITextFieldDelegate* m_Delegate = nullptr;
};

class UITextView : public UITextInputView
{
public:
    using UITextInputView::UITextInputView;

    UIView* InputAccessoryView() const { return m_Accessory; }
    void SetInputAccessoryView(UIView* view) { m_Accessory = view; }

private:
    UIView* m_Accessory = nullptr;
};

// A toolbar button: a system item (0 Done, 1 Cancel) with its action, or a custom view.
struct UIBarButtonItem
{
    int64_t systemItem = -1;
    UIView* customView = nullptr;
    std::function<void()> action;
};

class UIToolbar : public UIView
{
public:
    using UIView::UIView;

    const std::vector<UIBarButtonItem>& Items() const { return m_Items; }
    void SetItems(std::vector<UIBarButtonItem> items) { m_Items = std::move(items); }

private:
    std::vector<UIBarButtonItem> m_Items;
};
