#include "Platform/iAd/AdViews.h"

CGSize ADBannerView::SizeThatFits(CGSize size) const
{
    return m_AdType == 1 ? CGSize{300.0, 250.0} : CGSize{size.width, 50.0};
}
