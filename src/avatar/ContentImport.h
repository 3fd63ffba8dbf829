// Brings one model or script into the user's own folder. A failure leaves that folder as it was.
#pragma once

#include <string>

class CContentIndex;

/// A model with a content ID is copied under that ID. One without is converted, named after its file, given a new ID
/// and added to the index. Either is refused when the player could not show it.
bool ImportModel(const std::string& source, const std::string& folder, CContentIndex& index);

/// A script is exported under its file name, or one like it that is free, and named after that file.
bool ImportScript(const std::string& source, const std::string& folder);

/// A path in the folder at which there is no file yet: "Happy.vvs", or else such as "Happy_3FA.vvs".
std::string MakeUniqueFileName(const std::string& folder, const std::string& name);
