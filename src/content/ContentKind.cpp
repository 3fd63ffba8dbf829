/*
 * Sorts files into models and scripts by comparing extensions and signatures with fixed lists. For
 * an embedded file both answers must agree.
 */
#include "content/ContentKind.h"

#include "platform/base/Text.h"

ContentKind KindOfFileName(std::string_view path)
{
    const std::string extension = ToLower(ExtensionOf(path));
    if (extension == ".vvm" || extension == ".vvm2")
        return ContentKind::Model;
    if (extension == ".vvs" || extension == ".vvs2")
        return ContentKind::Script;
    return ContentKind::None;
}

ContentKind KindOfSignature(std::string_view signature)
{
    if (signature == "cm0" || signature == "xm0" || signature == "xm1")
        return ContentKind::Model;
    if (signature == "cs0" || signature == "xs0" || signature == "xs1")
        return ContentKind::Script;
    return ContentKind::None;
}

ContentKind KindOfEmbeddedFile(std::string_view name, ByteSpan content)
{
    constexpr size_t kFileHeaderSize = 8;
    // The size is tested first so that index 3 exists. That byte must be zero, right behind the
    // three characters of the signature.
    if (!IsPlainFileName(name) || content.size() < kFileHeaderSize || content[3] != 0)
        return ContentKind::None;
    const ContentKind kind = KindOfFileName(name);
    // If neither the name nor the signature is known, the two agree on None, which is the right
    // answer too.
    return kind == KindOfSignature(AsText(content.first(3))) ? kind : ContentKind::None;
}
