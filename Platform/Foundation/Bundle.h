#pragma once
#include "Platform/Foundation/InfoPlist.h"

#include <string>

// The application bundle: the folder holding the executable, with its information file "Info.plist".
class Bundle
{
public:
    static Bundle& Main();
    // Makes the folder at the path the main bundle, before the application reads it: a program that runs the
    // player in its own process for a while (the player's tests) gives each process a bundle of its own.
    static void SetMainBundlePath(std::string path);

    explicit Bundle(std::string path);

    const std::string& BundlePath() const { return m_Path; }
    // Read on first use. A missing file reads as empty; a damaged one is reported to the system log and
    // reads as empty.
    const PlistDictionary& InfoDictionary();

private:
    std::string m_Path;
    bool m_InfoRead = false;
    PlistDictionary m_Info;
};
