// Telling avatar models from emotion scripts, by name and by content.
#pragma once

#include "platform/base/Files.h"

#include <string_view>

enum class ContentKind { None, Model, Script };

constexpr const char* kModelFilter = "*.vvm;*.vvm2";
constexpr const char* kScriptFilter = "*.vvs;*.vvs2";

constexpr int kMostFavoriteModels = 10;
constexpr int kMostFavoriteScripts = 12;

/// By the extension, in any case: ".vvm" and ".vvm2", or ".vvs" and ".vvs2".
ContentKind KindOfFileName(std::string_view path);
/// By the exact signature: "cm0", "xm0" and "xm1", or "cs0", "xs0" and "xs1".
ContentKind KindOfSignature(std::string_view signature);

/// The kind of a file that arrived inside another. None unless its name is a plain file name whose extension says
/// what its signature says.
ContentKind KindOfEmbeddedFile(std::string_view name, ByteSpan content);
