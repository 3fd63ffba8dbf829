/*
 * Finds content files in folders, reads their identifying texts and keeps them in hash buckets by
 * content ID. A scan passes each matching file through AddContentFile, which reads its records and
 * stores the result under the ID found there. The buckets are the shared state of scanning, lookup
 * and the search for a default model. The static functions work on files alone: they read texts,
 * or copy a file record by record to change one text, and leave the index as it was.
 */
#include "content/ContentIndex.h"

#include "common/Paths.h"
#include "content/ChunkFile.h"
#include "content/ContentKind.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <filesystem>

namespace {

// Gives the place in `info` for a record's text, or null for a record that the caller should skip.
// Two tags lead to the ID, so the later record wins if a file has both.
std::string* FieldFor(const ChunkHeader& header, CContentInfo& info)
{
    if (header.Is("s00") || header.Is("guid"))
        return &info.m_strContentId;
    if (header.Is("s01"))
        return &info.m_strText1;
    if (header.Is("s02"))
        return &info.m_strText2;
    if (header.Is("s03"))
        return &info.m_strName;
    if (header.Is("s04"))
        return &info.m_strText4;
    return nullptr;
}

bool CopyWithText(const std::string& source, std::string_view tag, const std::string& value, const std::string& target)
{
    CChunkFile from;
    CChunkFile to;
    if (!from.OpenRead(source) || !to.Create(target, from.GetSignature()))
        return false;

    Bytes data;
    for (ChunkHeader header; from.NextRecord(header);) {
        header.reserved = 0;
        // The data of a record that is being dropped is read as well, because that moves the
        // source on to the next header.
        if (!from.ReadRecordData(header, data) || (!header.Is(tag) && !to.WriteRecord(header, data)))
            return false;
    }
    // The loop ends on any failure to get another record, so the end of the file is checked before
    // the copy counts as whole.
    return from.IsAtEnd() && to.WriteTextRecord(tag, value) && to.Close();
}

} // namespace

// The filter is lowered here once, to match the lowered extensions in Scan. The result is true
// even if nothing was found.
bool CContentIndex::ScanContentFolder(const std::string& folder, std::string_view filter, bool recursive)
{
    std::set<std::string> visited;
    Scan(folder, ToLower(filter), recursive, visited);
    return true;
}

void CContentIndex::Scan(const std::string& folder, const std::string& filter, bool recursive,
                         std::set<std::string>& visited)
{
    // Links can lead back to a folder that was seen already.
    std::error_code error;
    // The canonical path gives one key to a folder reached by different routes. The call fills in
    // `error` before the right-hand side tests it, so a folder that cannot be resolved ends here.
    if (!visited.insert(std::filesystem::canonical(folder, error)).second || error)
        return;

    // Subfolders come before the folder's own files. As SetInfo overwrites, a file here wins over
    // one with the same ID further down.
    if (recursive)
        for (const std::string& subFolder : ListFolders(folder))
            Scan(subFolder, filter, recursive, visited);
    // The dot is trimmed, so ".VVM" is looked up as "vvm". An empty extension is found in any
    // filter, which leaves the decision to the signature check in ReadContentInfo.
    for (const std::string& path : ListFiles(folder))
        if (filter.find(Trim(ToLower(ExtensionOf(path)), ".")) != std::string::npos)
            AddContentFile(path);
}

bool CContentIndex::AddContentFile(const std::string& path)
{
    CContentInfo info;
    return ReadContentInfo(path, info) && SetInfo(info.m_strContentId, info);
}

bool CContentIndex::FindFirstModel(const std::string& folder, std::string& path) const
{
    for (const std::vector<Entry>& bucket : m_buckets) {
        for (const Entry& entry : bucket) {
            // The folder is compared as plain text and with regard to case, so "/a/mod" also fits
            // "/a/models/x.vvm" unless it ends in a separator. A ".vvm2" file does not count.
            if (entry.info.m_strPath.starts_with(folder) && EndsWithNoCase(entry.info.m_strPath, ".vvm")) {
                path = entry.info.m_strPath;
                return true;
            }
        }
    }
    path.clear();
    return false;
}

// Works on UTF-16 units, wrapping at 32 bits. "ab" gives 97 * 33 + 98 = 3299, and 3299 % 17 puts
// it in bucket 1. A different hash would change which model FindFirstModel meets first.
size_t CContentIndex::BucketOf(const std::string& id)
{
    uint32_t hash = 0;
    for (const char16_t unit : Utf8ToUtf16(id))
        hash = hash * 33 + unit;
    return hash % kBucketCount;
}

bool CContentIndex::SetInfo(const std::string& id, const CContentInfo& info)
{
    std::vector<Entry>& bucket = m_buckets[BucketOf(id)];
    // A known ID keeps its place in the bucket and gets new contents; a new one goes to the front.
    if (const auto entry = std::ranges::find(bucket, id, &Entry::id); entry != bucket.end())
        entry->info = info;
    else
        bucket.insert(bucket.begin(), {id, info});
    return true;
}

bool CContentIndex::LookupInfo(const std::string& id, CContentInfo& info) const
{
    const std::vector<Entry>& bucket = m_buckets[BucketOf(id)];
    const auto entry = std::ranges::find(bucket, id, &Entry::id);
    // An unknown ID leaves the caller's `info` untouched.
    if (entry != bucket.end())
        info = entry->info;
    return entry != bucket.end();
}

bool CContentIndex::RemoveInfo(const std::string& id)
{
    return std::erase_if(m_buckets[BucketOf(id)], [&](const Entry& entry) { return entry.id == id; }) != 0;
}

bool CContentIndex::ReadContentInfo(const std::string& path, CContentInfo& info)
{
    CChunkFile file;
    if (!file.OpenRead(path) || KindOfSignature(file.GetSignature()) == ContentKind::None)
        return false;
    info.m_bSecondGeneration = file.GetSignature().starts_with('x');

    bool hasId = false;
    for (ChunkHeader header; file.NextRecord(header);) {
        std::string* field = FieldFor(header, info);
        // An unreadable record ends the loop without failing the call, so an ID found before the
        // damage still counts.
        if (!(field ? file.ReadTextRecord(header, *field) : file.SkipRecordData(header)))
            break;
        if (field == &info.m_strName)
            info.m_strTipText = info.m_strName;
        if (field == &info.m_strContentId) {
            info.m_strPath = path;
            hasId = true;
        }
    }
    return hasId;
}

bool CContentIndex::HasRecord(const std::string& path, std::string_view tag)
{
    CChunkFile file;
    // The data is skipped before the tag is compared, so a record whose data cannot be skipped is
    // not reported.
    if (file.OpenRead(path))
        for (ChunkHeader header; file.NextRecord(header) && file.SkipRecordData(header);)
            if (header.Is(tag))
                return true;
    return false;
}

bool CContentIndex::SetStringRecord(const std::string& source, std::string_view tag, const std::string& value,
                                    bool overwrite, const std::string& target)
{
    if (source == target || (!overwrite && HasRecord(source, tag)))
        return false;

    // The copy goes to a draft that takes the target's place on Commit. That lets the source be
    // read while its own replacement is written, and a failed copy is not committed.
    CFileReplacement replacement(target.empty() ? source : target);
    return CopyWithText(source, tag, value, replacement.DraftPath()) && replacement.Commit();
}

bool CContentIndex::AssignNewContentId(const std::string& source, std::string* newId, const std::string& target)
{
    const std::string id = NewGuidString();
    // A "guid" record does not stop this. It is copied, but the new "s00" comes after it at the
    // end, and ReadContentInfo keeps the last ID it meets.
    const bool assigned = SetStringRecord(source, "s00", id, false, target);
    if (newId)
        *newId = assigned ? id : "";
    return assigned;
}
