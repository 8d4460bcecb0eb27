#pragma once
#include <cstdint>
#include <map>
#include <string>

// The calendar identifiers the notification intake numbers, both ways, built once on first use:
// NSGregorianCalendar 0 to NSIslamicCivilCalendar 5, NSJapaneseCalendar 6 and, from system version 4.0 on,
// NSRepublicOfChinaCalendar 7, NSPersianCalendar 8, NSIndianCalendar 9, NSISO8601Calendar 10.
const std::map<std::string, int32_t>& CalendarIdentifierToNumber();
const std::map<int32_t, std::string>& CalendarNumberToIdentifier();
