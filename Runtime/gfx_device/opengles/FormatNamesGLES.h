#pragma once
#include <cstdint>

// OpenGL format names the OpenGL ES headers lack, which the format tables and the format queries share: the
// desktop alpha and 16-bit red formats, and NVIDIA's non-linear 16-bit depth.
constexpr uint32_t kGL_ALPHA8 = 0x803C;
constexpr uint32_t kGL_R16 = 0x822A;
constexpr uint32_t kGL_DEPTH_COMPONENT16_NONLINEAR_NV = 0x8E2C;
