/*
 * Turns a model identifier into a generation code, and that code into a screen density and a
 * rendering size. The mapping functions depend on their arguments alone, while the Get functions
 * feed them the configured model. Without a model the generation is 0 and the density -1; neither
 * is cached, so a later call tries again.
 */
#include "Platform/Device/DeviceGeneration.h"

#include "Platform/Device/DeviceFacts.h"

#include <atomic>
#include <charconv>
#include <cstring>
#include <string_view>

namespace
{
bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr stops at the end of the text, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// The decimal value of the digits after the comma (0 without a comma or digits).
int NumberAfterComma(const char* model)
{
    const char* comma = std::strchr(model, ',');
    int number = 0;
    // from_chars stops at the first non-digit and leaves number at 0 when it finds no digits:
    // "iPad4,7" gives 7, "iPad4," gives 0.
    if (comma != nullptr)
        std::from_chars(comma + 1, comma + std::strlen(comma), number);
    return number;
}
} // namespace

int32_t DeviceGenerationForModel(const char* model)
{
    if (model == nullptr)
        return 0;
    const std::string_view text(model);
    const int number = NumberAfterComma(model);

    // Tested in this order; the first match wins ("iPhone7,2" comes before "iPhone7,1").
    if (text == "iPhone2,1")
        return 3;
    if (StartsWith(text, "iPhone3,"))
        return 8;
    if (StartsWith(text, "iPhone4,"))
        return 11;
    // "iPhone5,2" gives 13 and "iPhone5,3" gives 17.
    if (StartsWith(text, "iPhone5,"))
        return number < 3 ? 13 : 17;
    if (StartsWith(text, "iPhone6,"))
        return 18;
    if (StartsWith(text, "iPhone7,2"))
        return 21;
    if (StartsWith(text, "iPhone7,1"))
        return 22;
    if (StartsWith(text, "iPhone8,1"))
        return 25;
    if (StartsWith(text, "iPhone8,2"))
        return 26;
    if (text == "iPod4,1")
        return 9;
    if (StartsWith(text, "iPod5,"))
        return 14;
    if (StartsWith(text, "iPad2,"))
        return number < 5 ? 10 : 15;
    if (StartsWith(text, "iPad3,"))
        return number < 4 ? 12 : 16;
    // Numbers below 4 give 19, 4 to 6 give 20, and 7 upwards give 23.
    if (StartsWith(text, "iPad4,"))
        return number < 4 ? 19 : (number < 7 ? 20 : 23);
    // Numbers not accepted here or in the iPad6 tests fall through to the general iPad case, so
    // "iPad5,1" gives 10002.
    if (StartsWith(text, "iPad5,") && number >= 3)
        return 24;
    if (StartsWith(text, "iPad6,") && (number == 7 || number == 8))
        return 27;
    if (StartsWith(text, "iPad6,") && (number == 3 || number == 4))
        return 28;
    // The bare family names must stay last, since they would also match the specific models above.
    // What reaches them is the remainder, such as "iPhone9,1", which gives 10001.
    if (StartsWith(text, "iPhone"))
        return 10001;
    if (StartsWith(text, "iPad"))
        return 10002;
    if (StartsWith(text, "iPod"))
        return 10003;
    return 0;
}

float ScreenDpiForGeneration(int32_t generation)
{
    switch (generation)
    {
    case 3:
    case 15:
        return 163.0f;
    case 8:
    case 9:
    case 11:
    case 13:
    case 14:
    case 17:
    case 18:
    case 20:
    case 21:
    case 23:
    case 25:
    case 28:
    case 10001:
    case 10003:
        return 326.0f;
    case 10:
        return 132.0f;
    case 12:
    case 16:
    case 19:
    case 24:
    case 27:
    case 10002:
        return 264.0f;
    case 22:
    case 26:
        return 401.0f;
    // Generation 0 ends here too. GetScreenDpi compares with this exact value to decide whether to
    // cache, so the two must change together.
    default:
        return -1.0f;
    }
}

void TargetResolutionFor(int32_t targetResolution, int32_t generation, int32_t screenWidth,
                         int32_t screenHeight, int32_t& width, int32_t& height)
{
    constexpr int32_t kGenerationWithReducedScale = 8;
    float scale = 0.0f;
    // Zeroed first, so that an unlisted setting answers (0, 0).
    width = 0;
    height = 0;
    switch (targetResolution)
    {
    case 3:
        // A 640 by 960 screen becomes 384 by 576 for generation 8 and 480 by 720 for the others.
        scale = generation == kGenerationWithReducedScale ? 0.6f : 0.75f;
        break;
    case 4:
        // For other generations the scale of 0 makes the size (0, 0), which means native
        // resolution.
        scale = generation == kGenerationWithReducedScale ? 0.8f : 0.0f;
        break;
    case 5:
        width = 320;
        height = 480;
        return;
    case 6:
        width = 640;
        height = 960;
        return;
    case 7:
        width = 768;
        height = 1024;
        return;
    default:
        return;
    }
    // The cast drops the fraction: a width of 750 at 0.75 is 562.5 and becomes 562.
    width = static_cast<int32_t>(static_cast<float>(screenWidth) * scale);
    height = static_cast<int32_t>(static_cast<float>(screenHeight) * scale);
}

int32_t GetDeviceGeneration()
{
    static std::atomic<int32_t> cached{0};
    int32_t generation = cached.load(std::memory_order_relaxed);
    // 0 marks an empty cache as well as an unknown model, so an unknown model is looked up at each
    // call.
    if (generation != 0)
        return generation;
    generation = DeviceGenerationForModel(GetDeviceModel());
    if (generation != 0)
        cached.store(generation, std::memory_order_relaxed);
    return generation;
}

float GetScreenDpi()
{
    static std::atomic<float> cached{-1.0f};
    float dpi = cached.load(std::memory_order_relaxed);
    // Exact comparison works because -1 is stored and returned as is, never calculated.
    if (dpi != -1.0f)
        return dpi;
    dpi = ScreenDpiForGeneration(GetDeviceGeneration());
    if (dpi != -1.0f)
        cached.store(dpi, std::memory_order_relaxed);
    return dpi;
}

void GetTargetResolution(int32_t targetResolution, int32_t screenWidth, int32_t screenHeight, int32_t& width,
                         int32_t& height)
{
    TargetResolutionFor(targetResolution, GetDeviceGeneration(), screenWidth, screenHeight, width, height);
}
