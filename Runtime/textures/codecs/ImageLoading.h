#pragma once
#include <cstddef>
#include <cstdint>

class Texture2D;

// Decodes PNG (first byte 0x89, as ARGB32) or JPEG (first byte 0xFF, as RGB24) bytes straight into level 0 of
// the texture, bottom row first, re-initialising the texture for the picture's size and format when they
// differ. With compress on a device that samples DXT, the decoded picture (and its mip chain when the
// texture has one) is compressed to DXT5. Data that is empty, of another type or does not decode leaves the
// 8 x 8 RGB24 error picture (white with a red question mark) in the texture, reports an error and answers
// false, as does a texture that cannot be set up. With makeNonReadable the texture keeps no CPU copy after
// its next upload. Texture2D::LoadImage loads through it and then uploads (the error picture too).
bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                          bool makeNonReadable);
