// A user's folders of models and scripts, and what comes into them at first and from packages.
#pragma once

#include "content/ContentKind.h"

#include <optional>
#include <string>

class CSkypeSession;

/// "Corvantile/VV4Skype" in the application-data folder.
std::string GetProgramDataFolder();

/// Points the session at the folders of this user, and creates them. A handle that is no plain file name is escaped.
void CreateUserFolders(CSkypeSession& session, const std::string& userHandle);

/// The files that fit each of the patterns between ";", summed.
int CountContentFiles(const std::string& folder, const std::string& patterns);

/// Once in the life of a favourites folder, fills it up to `limit` files with those of `source`.
void FillFavoritesOnce(const std::string& favorites, const std::string& source, const std::string& pattern, int limit);

/// Installs a package's model or script in the user's own folder, and gives its path there. Nothing while nobody is
/// signed in; after any failure an older file of that name is still whole.
std::optional<std::string> InstallPackageContent(CSkypeSession& session, const std::string& package);
