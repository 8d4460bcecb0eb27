/*
 * Tracks the one text view that receives typing and edits its text. s_FirstResponder is the shared
 * state: becoming first responder sets it, while resigning or destruction clears it, and SDL's
 * text input is switched along with it. The keyboard frame is worked out from the key window for
 * each change.
 */
#include "Platform/UIKit/UITextInput.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIWindow.h"

#include <SDL2/SDL.h>

namespace
{
UITextInputView* s_FirstResponder = nullptr;

CGRect KeyboardFrame()
{
    const UIWindow* window = UIWindow::KeyWindow();
    const CGSize size = window != nullptr ? window->Bounds().size : CGSize{};
    // In a window 720 points high the keyboard starts at y 504.
    return {{0.0, size.height - kSystemKeyboardHeight}, {size.width, kSystemKeyboardHeight}};
}

void SetTextInput(bool on)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}
} // namespace

UITextInputView::~UITextInputView()
{
    // Keeps the shared pointer from outliving the view; no hide notification is posted on this
    // path.
    if (s_FirstResponder == this)
    {
        s_FirstResponder = nullptr;
        SetTextInput(false);
    }
}

bool UITextInputView::BecomeFirstResponder()
{
    if (s_FirstResponder == this)
        return true;
    // The old responder resigns first, so its hide notification precedes the show one and its stop
    // does not end the input started below.
    if (s_FirstResponder != nullptr)
        s_FirstResponder->ResignFirstResponder();
    s_FirstResponder = this;
    SetTextInput(true);
    const NotificationInfo info{{"UIKeyboardFrameEndUserInfoKey", KeyboardFrame()}};
    NotificationCenter::Default().Post("UIKeyboardDidShowNotification", nullptr, info);
    NotificationCenter::Default().Post("UIKeyboardDidChangeFrameNotification", nullptr, info);
    return true;
}

bool UITextInputView::ResignFirstResponder()
{
    if (s_FirstResponder != this)
        return false;
    // Cleared before the post, so an observer already finds no first responder.
    s_FirstResponder = nullptr;
    SetTextInput(false);
    NotificationCenter::Default().Post("UIKeyboardWillHideNotification", nullptr,
                                       {{"UIKeyboardFrameEndUserInfoKey", KeyboardFrame()}});
    return true;
}

bool UITextInputView::IsFirstResponder() const
{
    return s_FirstResponder == this;
}

UITextInputView* UITextInputView::FirstResponder()
{
    return s_FirstResponder;
}

void UITextInputView::InsertText(const std::string& text)
{
    if (m_AllSelected)
        m_Text.clear();
    m_AllSelected = false;
    m_Text += text;
}

void UITextInputView::DeleteBackward()
{
    if (m_AllSelected)
    {
        m_Text.clear();
        m_AllSelected = false;
        return;
    }
    // One UTF-8 character: continuation bytes go with their lead byte.
    while (!m_Text.empty() && (static_cast<unsigned char>(m_Text.back()) & 0xC0) == 0x80)
        m_Text.pop_back();
    // Removes the lead byte, or a plain ASCII character: for the bytes C3 A9 the loop takes A9 and
    // this takes C3.
    if (!m_Text.empty())
        m_Text.pop_back();
}

void UITextField::ReturnKey()
{
    // The delegate's answer is not used; without a delegate, Return does nothing.
    if (m_Delegate != nullptr)
        m_Delegate->textFieldShouldReturn(*this);
}
