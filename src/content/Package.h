// Content packages (".vv4s"): one model or script, with its file name. A model carries its emotions in
// the same way (docs/formats.md).
#pragma once

#include <optional>
#include <string>

class CChunkFile;
struct ImageRecord;

/// Packs a content file under its own name. The thumbnail may be null.
bool WritePackage(const std::string& package, const std::string& contentFile, const ImageRecord* thumbnail);

/// Takes the package's file out into `folder` and gives its path. Nothing is written unless the file is a model or a
/// script with a plain name.
std::optional<std::string> UnpackPackage(const std::string& package, const std::string& folder);

/// Adds a file, under its own name, to a package or a model that is being written.
bool WriteEmbeddedFile(CChunkFile& file, const std::string& path);

/// Takes the emotions that a model carries out into `folder`: only scripts with plain names.
void UnpackEmotions(const std::string& model, const std::string& folder);
