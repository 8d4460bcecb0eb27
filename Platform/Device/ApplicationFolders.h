#pragma once

// The application's folders as UTF-8 texts, each found on first use and kept for the life of the process.
// A folder that cannot be had is answered as null and asked for again at the next call.
//
// On this platform the documents, library and caches folders are the application's own folders inside
// the user's XDG documents, data and cache folders; they are made when missing.

// The folder holding the running executable.
const char* GetApplicationFolder();
const char* GetDocumentsFolder();
const char* GetLibraryFolder();
const char* GetCachesFolder();

// Sets (exclude) or removes the backup-exclusion attribute of the path; answers whether that succeeded.
bool SetFileExcludedFromBackup(const char* path, bool exclude);
