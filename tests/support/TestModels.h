// Models made from the shipped ones, for the tests.
#pragma once

#include "content/ChunkFile.h"
#include "content/ModelRecords.h"
#include "imaging/ImageResize.h"
#include "support/Sandbox.h"

#include <algorithm>
#include <functional>

/// Writes a first-generation model without a content ID: a shipped avatar, a third larger. Pictures that `edit`
/// frees are left out.
inline bool WriteFirstGenerationModel(const std::string& path, const std::string& avatar = "Theo",
                                      const std::function<void(const ChunkHeader&, ImageRecord&)>& edit = {})
{
    CChunkFile source, target;
    ModelNumbers numbers;
    bool ok = source.OpenRead(ProgramFolderPath("vvm/" + avatar + ".vvm")) && target.Create(path, "cm0");
    for (ChunkHeader header; ok && source.NextRecord(header);) {
        COwnedImage picture;
        const auto is = [&](const char* tag) { return header.Is(tag); };
        if (std::ranges::none_of(std::array{"thm", "for", "bak", "eye", "tee", "ton"}, is)) {
            ok = numbers.ReadRecord(source, header);
            continue;
        }
        ok = source.ReadImageRecord(header, &picture) && (!(is("for") || is("bak")) || ImageResize(&picture, 640, 480));
        if (edit)
            edit(header, picture);
        ok = ok && target.WriteImageRecord(header.tag.data(), &picture);
    }
    if (!ok || !numbers.points)
        return false;
    for (PointBlock::Point& point : numbers.points->points)
        point = {point.x * 4 / 3, point.y * 4 / 3};
    return target.WriteRecord("ctr", BytesOf(*numbers.points)) && target.Close();
}
