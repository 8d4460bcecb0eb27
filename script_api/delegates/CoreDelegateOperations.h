#pragma once

namespace OxlenEngine
{
// Installs this library's delegate operations for the core library's events (AppDomain.UnhandledException).
void InstallCoreDelegateOperations();
} // namespace OxlenEngine
