#pragma once
#include "Platform/UIKit/UIImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An image the game service sent (a player's photo, an achievement's image): the PNG bytes as they came,
// checked by decoding them whole, and the size they decode to.
class GKImage : public UIImage
{
public:
    // None, with the reason, when the bytes are not a whole PNG image of at most 4096 x 4096 pixels.
    static std::shared_ptr<GKImage> FromPNGData(std::vector<uint8_t> bytes, std::string source,
                                                std::string& problem);

    // In points, one point a pixel.
    double Width() const { return m_Width; }
    double Height() const { return m_Height; }
    const std::vector<uint8_t>& PNGRepresentation() const { return m_PNG; }

    GKImage(std::vector<uint8_t> bytes, std::string source, uint32_t width, uint32_t height);

private:
    std::vector<uint8_t> m_PNG;
    double m_Width;
    double m_Height;
};
