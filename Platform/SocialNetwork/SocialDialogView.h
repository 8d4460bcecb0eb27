#pragma once
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIView.h"

#include <functional>
#include <memory>
#include <string>

// The confirmation view standing for the network's web dialog: it shows what would be posted (the caption
// and the description) with a post and a cancel button, and covers the window it is shown in, so that a
// touch reaches only its buttons. Its buttons answer through the handlers; either one closes the view. Like
// every view of the UIKit layer it is not drawn (docs/app-shell.md): the texts are kept, the buttons take
// touches.
class SocialDialogView : public UIView
{
public:
    using Handler = std::function<void()>;

    SocialDialogView(CGRect frame, std::string caption, std::string description, Handler onPost,
                     Handler onCancel);

    const std::string& Caption() const { return m_Caption; }
    const std::string& Description() const { return m_Description; }
    UIButton& PostButton() { return *m_Post; }
    UIButton& CancelButton() { return *m_Cancel; }

    // The buttons side by side at the bottom, cancel first.
    void LayoutSubviews() override;

private:
    std::string m_Caption;
    std::string m_Description;
    std::unique_ptr<UIButton> m_Post;
    std::unique_ptr<UIButton> m_Cancel;
};
