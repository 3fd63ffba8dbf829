// The text records that identify a model or a script, and an index of files by their content ID.
#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct CContentInfo {
    std::string m_strContentId; ///< "s00" or "guid"
    std::string m_strPath;      ///< the file it was read from; set together with the ID
    std::string m_strText1;     ///< "s01"
    std::string m_strText2;     ///< "s02"
    std::string m_strName;      ///< "s03"
    std::string m_strText4;     ///< "s04"
    std::string m_strTipText;   ///< "s03" again, for the thumbnails
    bool m_bSecondGeneration = false;
};

/// The index only grows: it does not notice that a file has gone.
class CContentIndex {
public:
    /// Adds every file whose extension occurs anywhere in the filter, so "*.vvm2" takes ".vvm" files too.
    bool ScanContentFolder(const std::string& folder, std::string_view filter, bool recursive);
    bool AddContentFile(const std::string& path);
    /// The first ".vvm" file, in the index's own order, whose path begins with `folder`.
    bool FindFirstModel(const std::string& folder, std::string& path) const;

    bool SetInfo(const std::string& id, const CContentInfo& info);
    bool LookupInfo(const std::string& id, CContentInfo& info) const;
    bool RemoveInfo(const std::string& id);

    /// True only when the file has a content ID, but the other texts are filled in without one too.
    static bool ReadContentInfo(const std::string& path, CContentInfo& info);
    static bool HasRecord(const std::string& path, std::string_view tag);
    /// Copies `source` to `target` with one text record at its end in the place of all records of that tag. With an
    /// empty target the source itself is replaced. A failure changes neither file.
    static bool SetStringRecord(const std::string& source, std::string_view tag, const std::string& value,
                                bool overwrite, const std::string& target);
    /// Refuses a source that has an "s00" record already.
    static bool AssignNewContentId(const std::string& source, std::string* newId, const std::string& target);

private:
    struct Entry {
        std::string id;
        CContentInfo info;
    };

    void Scan(const std::string& folder, const std::string& filter, bool recursive, std::set<std::string>& visited);

    /// The order of the buckets, and within one the newest entry first, decides which model is the default.
    static constexpr size_t kBucketCount = 17;
    static size_t BucketOf(const std::string& id);
    std::array<std::vector<Entry>, kBucketCount> m_buckets;
};
