// Which model the avatar player shows, and loading it.
#pragma once

#include <string>

class CSkypeSession;

/// Before anyone has signed in: a copy of the default avatar, else the first of the program's own, else the empty one.
std::string ChooseStartModel(const CSkypeSession& session);
/// After sign-in: the model used last, else a copy of the default avatar or, where none is named, of the first
/// favourite, else the empty one.
std::string ChooseUserModel(const CSkypeSession& session);

/// Shows a model in the session's player, and puts the emotions of a ".vvm2" model in the place of the files in the
/// ZTmp folder. After a failure the avatar before is still there, with its emotions.
bool LoadModel(CSkypeSession& session, const std::string& path);
