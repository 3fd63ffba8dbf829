// Saves and loads whole object graphs. A stream is three u32 (major version, minor version, number
// of records) and the records; the first record is the root.
#pragma once

#include "imaging/object/Object.h"
#include "platform/base/Files.h"

#include <string>

/// Empty when an object has no ID.
Bytes SaveObjects(CObject& root);
bool SaveObjectFile(CObject& root, const std::string& path);

/// The root, or null for a damaged stream, of which nothing is left behind. The classes must be
/// registered. Linked picture files are looked for in `folder`, or beside the file.
SmartPointer<CObject> LoadObjects(ByteSpan bytes, const std::string& folder);
SmartPointer<CObject> LoadObjectFile(const std::string& path);
