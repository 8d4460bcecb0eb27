#pragma once
#include <cstdint>
#include <string>

// The device: its system version text and the orientation notifications switch. This platform reports
// the version "9.0" (every version fact the application asks about holds); tests may set another.
class UIDevice
{
public:
    static UIDevice& CurrentDevice();

    const std::string& SystemVersion() const { return m_SystemVersion; }
    void SetSystemVersion(std::string version) { m_SystemVersion = std::move(version); }

    // 0 phone, 1 tablet. A desktop reports a phone; tests set a tablet.
    int32_t UserInterfaceIdiom() const { return m_Idiom; }
    void SetUserInterfaceIdiom(int32_t idiom) { m_Idiom = idiom; }

    bool IsGeneratingDeviceOrientationNotifications() const { return m_GeneratingOrientation; }
    void BeginGeneratingDeviceOrientationNotifications() { m_GeneratingOrientation = true; }
    void EndGeneratingDeviceOrientationNotifications() { m_GeneratingOrientation = false; }

private:
    std::string m_SystemVersion = "9.0";
    bool m_GeneratingOrientation = false;
    int32_t m_Idiom = 0;
};

// Compares two version texts number by number ("8.10" after "8.9", "8" equal to "8.0"): negative,
// zero or positive.
int CompareVersionsNumerically(const std::string& a, const std::string& b);
