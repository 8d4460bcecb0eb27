#pragma once
#include <fstream>
#include <iterator>
#include <string>

// The text of a built-in shader's file (Runtime/shaders/builtin); empty when it cannot be read.
inline std::string ReadBuiltinShader(const char* file)
{
    std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/" + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}
