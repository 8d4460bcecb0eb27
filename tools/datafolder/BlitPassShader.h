#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// The text of a one-pass blit shader of the name: the full-screen quad's vertex program (its texture
// coordinate handed on as "uv") and a fragment program over "_MainTex" and the float properties named (each
// 0 by default), whose main's body is given; it writes "fragColor".
std::string BlitPassShader(std::string_view name, std::initializer_list<std::string_view> floats,
                           std::string_view fragmentBody);
