#include "ContentFiles.h"

#include "content/ContentIndex.h"
#include "support/Sandbox.h"

#include <filesystem>

namespace {

TextRecords RecordsOf(const std::string& path)
{
    TextRecords records;
    CChunkFile file;
    file.OpenRead(path);
    std::string text;
    for (ChunkHeader header; file.NextRecord(header) && file.ReadTextRecord(header, text);)
        records.emplace_back(std::string(header.tag.data(), 3), text);
    EXPECT_EQ(file.GetRecordCount(), records.size());
    return records;
}

std::string PathOfId(const CContentIndex& index, const std::string& id)
{
    CContentInfo info;
    index.LookupInfo(id, info);
    return info.m_strPath;
}

} // namespace

TEST(ContentIndex, ReadsTheInfoRecords)
{
    const CTempFolder folder;
    const std::string path = folder.Path("a.vvm");
    CContentInfo info;

    WriteContent(path, "CM0", {{"s00", "ID"}, {"s03", "Refused"}});
    EXPECT_FALSE(CContentIndex::ReadContentInfo(path, info));
    EXPECT_EQ(info.m_strName, "");

    WriteContent(path, "cm0", {{"s03", "Without ID"}});
    EXPECT_FALSE(CContentIndex::ReadContentInfo(path, info));
    EXPECT_EQ(info.m_strTipText, "Without ID");
    EXPECT_FALSE(info.m_bSecondGeneration);

    WriteContent(path, "xs1",
                 {{"S03", "Zoë"}, {"s00", "old"}, {"s01", "1"}, {"s02", "2"}, {"s04", "4"}, {"guid", "ID"}});
    EXPECT_TRUE(CContentIndex::ReadContentInfo(path, info));
    EXPECT_EQ(info.m_strContentId + info.m_strText1 + info.m_strText2 + info.m_strName + info.m_strText4, "ID12Zoë4");
    EXPECT_EQ(info.m_strPath, path);
    EXPECT_TRUE(info.m_bSecondGeneration);
}

TEST(ContentIndex, ScansByExtensionAndSurvivesALoopOfLinks)
{
    const CTempFolder folder;
    for (const char* name : {"a.VVM", "b.vvm2", "c.vvs", "d", "sub/e.vvm"})
        WriteContent(folder.Path(name), "xm0", {{"s00", name}});
    for (const char* link : {"sub/up", "sub/again"})
        std::filesystem::create_directory_symlink(folder.Path(), folder.Path(link));

    const auto scan = [&](const char* filter, bool recursive) {
        CContentIndex index;
        index.ScanContentFolder(folder.Path(), filter, recursive);
        std::string found;
        for (const char* name : {"a.VVM", "b.vvm2", "c.vvs", "d", "sub/e.vvm"})
            found += PathOfId(index, name) == folder.Path(name) ? name[0] : '-';
        return found;
    };
    EXPECT_EQ(scan("*.vvm", false), "a--d-");
    EXPECT_EQ(scan("*.VVM2", true), "ab-ds");
}

TEST(ContentIndex, FirstModelIsTheNewestOfTheLowestBucket)
{
    // "D", "3" and "U" fall into bucket 0, "E" into bucket 1.
    CContentIndex index;
    const std::pair<const char*, const char*> entries[] = {
        {"D", "/a/old.vvm"}, {"3", "/a/new.VVM"}, {"U", "/a/second.vvm2"}, {"E", "/b/e.vvm"}, {"D", "/a/replaced.vvm"}};
    for (const auto& [id, path] : entries)
        index.SetInfo(id, {id, path});

    std::string path;
    const auto first = [&](const char* folder) { return index.FindFirstModel(folder, path) ? path : "none" + path; };
    EXPECT_EQ(first("/"), "/a/new.VVM");
    EXPECT_EQ(first("/b"), "/b/e.vvm");
    EXPECT_TRUE(index.RemoveInfo("3"));
    EXPECT_EQ(first("/"), "/a/replaced.vvm");
    EXPECT_TRUE(index.RemoveInfo("D"));
    EXPECT_EQ(first("/a"), "none");
}

TEST(ContentIndex, RewritesOneTextRecord)
{
    const CTempFolder folder;
    const std::string path = WriteContent(folder.Path("a.vvm"), "xm0", {{"S03", "Old"}, {"s01", "x"}, {"s03", "Too"}});
    const std::string copy = folder.Path("b.vvm");

    EXPECT_FALSE(CContentIndex::SetStringRecord(path, "s03", "New", false, ""));
    EXPECT_TRUE(CContentIndex::SetStringRecord(path, "s03", "New", true, ""));
    EXPECT_EQ(RecordsOf(path), (TextRecords{{"s01", "x"}, {"s03", "New"}}));

    std::string id;
    EXPECT_FALSE(CContentIndex::AssignNewContentId(path, &id, path));
    EXPECT_TRUE(CContentIndex::AssignNewContentId(path, &id, copy));
    EXPECT_THAT(id, testing::MatchesRegex("[0-9A-F]{32}"));
    EXPECT_EQ(RecordsOf(copy), (TextRecords{{"s01", "x"}, {"s03", "New"}, {"s00", id}}));
    const std::string copysId = id;
    EXPECT_FALSE(CContentIndex::AssignNewContentId(copy, &id, path));
    EXPECT_EQ(id, "");
    EXPECT_THAT(ListFiles(folder.Path()), testing::ElementsAre(path, copy));

    // A link stays, and the file that it leads to is rewritten.
    const std::string link = folder.Path("link.vvm");
    symlink("b.vvm", link.c_str());
    EXPECT_TRUE(CContentIndex::SetStringRecord(link, "s03", "Linked", true, ""));
    EXPECT_EQ(RecordsOf(copy), (TextRecords{{"s01", "x"}, {"s00", copysId}, {"s03", "Linked"}}));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST(ContentIndex, LeavesAFileThatIsCutOffAlone)
{
    const CTempFolder folder;
    for (const size_t missing : {1, 10}) { // of the last record's data, and of its header too
        const std::string path = WriteContent(folder.Path("a.vvm"), "xm0", {{"s00", "ID"}, {"s01", "text"}});
        CutOff(path, missing);
        const auto before = ReadFileBytes(path);

        EXPECT_FALSE(CContentIndex::SetStringRecord(path, "s03", "Name", true, ""));
        EXPECT_EQ(ReadFileBytes(path), before);
        EXPECT_THAT(ListFiles(folder.Path()), testing::ElementsAre(path));
    }
}
