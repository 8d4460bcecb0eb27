/*
 * Hands a touch on either of its two buttons to that button's handler, which must not be empty and
 * which has to close the view itself, and places the buttons by the view's bounds.
 */
#include "Platform/SocialNetwork/SocialDialogView.h"

namespace
{
constexpr int32_t kButtonTypeSystem = 1;
constexpr double kButtonHeight = 44.0;
constexpr double kMargin = 16.0;
} // namespace

SocialDialogView::SocialDialogView(CGRect frame, std::string caption, std::string description, Handler onPost,
                                   Handler onCancel)
    : UIView(frame), m_Caption(std::move(caption)), m_Description(std::move(description)),
      m_Post(UIButton::ButtonWithType(kButtonTypeSystem)),
      m_Cancel(UIButton::ButtonWithType(kButtonTypeSystem))
{
    m_Post->SetTitle("Post", 0);
    m_Cancel->SetTitle("Cancel", 0);
    m_Post->AddTarget([onPost = std::move(onPost)](UIButton&) { onPost(); }, kUIControlEventTouchUpInside);
    m_Cancel->AddTarget([onCancel = std::move(onCancel)](UIButton&) { onCancel(); },
                        kUIControlEventTouchUpInside);
    AddSubview(m_Cancel.get());
    AddSubview(m_Post.get());
    // Gives the buttons their frames from the start, without waiting for a layout pass.
    LayoutSubviews();
}

void SocialDialogView::LayoutSubviews()
{
    const CGSize size = Bounds().size;
    // Three margins leave two equal widths: a view 320 wide gives (320 - 48) / 2 = 136, with
    // cancel at 16 and post at 168. Smaller views stop at zero, never below.
    const double width = std::max(0.0, (size.width - 3.0 * kMargin) / 2.0);
    const double top = std::max(0.0, size.height - kMargin - kButtonHeight);
    m_Cancel->SetFrame({{kMargin, top}, {width, kButtonHeight}});
    m_Post->SetFrame({{2.0 * kMargin + width, top}, {width, kButtonHeight}});
}
