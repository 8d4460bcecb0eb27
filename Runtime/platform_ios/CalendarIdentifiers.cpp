/*
 * Two maps are filled together from one ordered run of names, so a number found in one leads back
 * to its name in the other. Both public functions return references into the same function-local
 * static, which is not changed after the first call has built it.
 */
#include "Runtime/platform_ios/CalendarIdentifiers.h"

#include "Platform/UIKit/UIDevice.h"

#include <utility>

namespace
{
struct CalendarTables
{
    std::map<std::string, int32_t> toNumber;
    std::map<int32_t, std::string> toIdentifier;
};

const CalendarTables& Tables()
{
    static const CalendarTables s_Tables = []
    {
        CalendarTables tables;
        static const char* const kAlways[] = {
            "NSGregorianCalendar", "NSBuddhistCalendar",     "NSChineseCalendar", "NSHebrewCalendar",
            "NSIslamicCalendar",   "NSIslamicCivilCalendar", "NSJapaneseCalendar"};
        static const char* const kFromVersion4[] = {"NSRepublicOfChinaCalendar", "NSPersianCalendar",
                                                    "NSIndianCalendar", "NSISO8601Calendar"};
        int32_t number = 0;
        // Numbers follow the order of the calls, so inserting or moving a name shifts those after
        // it in both maps.
        const auto add = [&](const char* identifier)
        {
            tables.toNumber.emplace(identifier, number);
            tables.toIdentifier.emplace(number, identifier);
            ++number;
        };
        for (const char* identifier : kAlways)
            add(identifier);
        // As plain text "10.0" would sort before "4.0", and the last four names would be lost.
        if (CompareVersionsNumerically(UIDevice::CurrentDevice().SystemVersion(), "4.0") >= 0)
            for (const char* identifier : kFromVersion4)
                add(identifier);
        return tables;
    }();
    return s_Tables;
}
} // namespace

const std::map<std::string, int32_t>& CalendarIdentifierToNumber()
{
    return Tables().toNumber;
}

const std::map<int32_t, std::string>& CalendarNumberToIdentifier()
{
    return Tables().toIdentifier;
}
