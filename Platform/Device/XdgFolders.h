#pragma once
#include <string>

// The user's folders as the XDG base-directory and user-directory conventions name them. Each answer is
// empty when the home folder is unknown.

// "HOME", else the password database entry of the current user.
std::string HomeFolder();
// XDG_DOCUMENTS_DIR from the user-dirs.dirs file of the configuration home, else ~/Documents.
std::string XdgDocumentsFolder();
// XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string XdgDataHome();
// XDG_CACHE_HOME when it is an absolute path, else ~/.cache.
std::string XdgCacheHome();
