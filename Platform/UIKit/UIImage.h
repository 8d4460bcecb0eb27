#pragma once
#include "Platform/UIKit/UIView.h"

#include <cstdint>
#include <memory>
#include <string>

// An image, read to know it exists: its bytes are kept, nothing decodes or shows them.
class UIImage
{
public:
    // The asset catalog's item of that name (the folder of Platform/AssetCatalog); none when missing or
    // empty.
    static std::shared_ptr<UIImage> ImageNamed(const std::string& name);
    // None when the file is missing, unreadable or empty.
    static std::shared_ptr<UIImage> ImageWithContentsOfFile(const std::string& path);

    const std::string& Source() const { return m_Source; }
    uint64_t ByteCount() const { return m_ByteCount; }

    UIImage(std::string source, uint64_t byteCount) : m_Source(std::move(source)), m_ByteCount(byteCount) {}

private:
    std::string m_Source;
    uint64_t m_ByteCount;
};

class UIImageView : public UIView
{
public:
    using UIView::UIView;
    explicit UIImageView(std::shared_ptr<UIImage> image) : UIView({}), m_Image(std::move(image)) {}

    const std::shared_ptr<UIImage>& Image() const { return m_Image; }
    void SetImage(std::shared_ptr<UIImage> image) { m_Image = std::move(image); }

private:
    std::shared_ptr<UIImage> m_Image;
};

// A spinning activity indicator of a style; it keeps whether it animates (nothing spins here).
class UIActivityIndicatorView : public UIView
{
public:
    explicit UIActivityIndicatorView(int32_t style) : UIView({{0.0, 0.0}, {20.0, 20.0}}), m_Style(style) {}

    int32_t Style() const { return m_Style; }
    bool IsAnimating() const { return m_Animating; }
    void StartAnimating() { m_Animating = true; }
    void StopAnimating() { m_Animating = false; }

private:
    int32_t m_Style;
    bool m_Animating = false;
};

// A nib of the bundle: the file "<name>.nib" in the bundle's folder gives one plain view of the main screen's
// bounds; none without that file.
std::unique_ptr<UIView> LoadNibNamed(const std::string& bundlePath, const std::string& name);
