#pragma once
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UITextInput.h"

#include <cstdint>
#include <memory>
#include <string>

// The parameters of one keyboard request, in platform values.
struct KeyboardParams
{
    const char* text = nullptr;
    const char* placeholder = nullptr;
    int64_t keyboardType = 0;
    int64_t autocorrectionType = 0;
    int64_t keyboardAppearance = 0;
    bool multiline = false;
    bool secure = false;
};

// The one on-screen keyboard: a single-line field on a toolbar or a multi-line view, each with Done and
// Cancel, shown over the engine's main view above the system keyboard. It follows the keyboard's
// notifications and reports the keyboard's area, its active, done and canceled state and the text.
class KeyboardDelegate : public UITextFieldDelegate
{
public:
    // Makes the instance; with one already made it reports the assertion and keeps the existing one.
    static void Initialize();
    // The instance, made when missing.
    static KeyboardDelegate& Instance();
    static KeyboardDelegate* Existing();
    // Around an interface rotation: an active editor is taken away and put back.
    static void StartReorientation();
    static void FinishReorientation();
    // Forgets the instance (tests; a player ends with it alive).
    static void Destroy();

    ~KeyboardDelegate() override;

    void setKeyboardParams(const KeyboardParams& params);
    void show();
    void hide();
    void showUI();
    void hideUI();
    void systemHideKeyboard();
    void updateInputHidden();
    void positionInput(CGRect keyboard, double x, double y);
    CGRect queryArea() const;
    std::string getText() const;
    void setText(const std::string& text);
    // Hides the editor for keyboards with a return key (types 0, 1, 2, 3, 7) when asked.
    void shouldHideInput(bool hide);

    bool active() const { return _active; }
    bool done() const { return _done; }
    bool canceled() const { return _canceled; }

    bool textFieldShouldReturn(UITextField& field) override;
    void textInputDone();
    void textInputCancel();
    void keyboardDidShow(const Notification& notification);
    void keyboardWillHide(const Notification& notification);
    void keyboardDidChangeFrame(const Notification& notification);

    UITextView* textView() const { return m_TextView.get(); }
    UITextField* textField() const { return m_TextField.get(); }
    UIToolbar* viewToolbar() const { return m_ViewToolbar.get(); }
    UIToolbar* fieldToolbar() const { return m_FieldToolbar.get(); }
    UIView* editView() const { return m_EditView; }
    UITextInputView* inputView() const { return m_InputView; }

private:
    KeyboardDelegate();
    // The keyboard's end frame in the main view's coordinates; false without one.
    static bool KeyboardFrameInMainView(const Notification& notification, CGRect& frame);

    std::unique_ptr<UITextView> m_TextView;
    std::unique_ptr<UITextField> m_TextField;
    std::unique_ptr<UIToolbar> m_ViewToolbar;
    std::unique_ptr<UIToolbar> m_FieldToolbar;
    UITextInputView* m_InputView = nullptr;
    UIView* m_EditView = nullptr;
    CGRect _area;
    std::string initialText;
    int64_t keyboardType = 0;
    bool _multiline = false;
    bool _inputHidden = false;
    bool _active = false;
    bool _done = false;
    bool _canceled = false;
    bool _rotating = false;
};

// What the engine's keyboard bindings call. Engine values: keyboard type 0..7 as is, autocorrection 0 off and
// 1 on, alert 0 or 1.
void KeyboardSetParams(int32_t keyboardType, int32_t autocorrection, bool multiline, bool secure,
                       int32_t alert, const char* text, const char* placeholder);
void KeyboardShow();
void KeyboardHide();
void KeyboardSetText(const char* text);
std::string KeyboardGetText();
bool KeyboardIsActive();
bool KeyboardIsDone();
bool KeyboardWasCanceled();
// Recorded and marked pending; applied now when the keyboard is active, else at the next positioning.
void KeyboardSetInputHidden(bool hidden);

// The multi-line editor's height over the keyboard: 75 points on screens above 300 dots per inch, else 100.
double MultilineEditorHeight(float dotsPerInch);
