// Content packages (".vv4s"): one model or script, with its file name (docs/formats.md).
#pragma once

#include <optional>
#include <string>

struct ImageRecord;

/// Packs a content file under its own name. The thumbnail may be null.
bool WritePackage(const std::string& package, const std::string& contentFile, const ImageRecord* thumbnail);

/// Takes the package's file out into `folder` and gives its path. Nothing is written unless the file is a model or a
/// script with a plain name.
std::optional<std::string> UnpackPackage(const std::string& package, const std::string& folder);
