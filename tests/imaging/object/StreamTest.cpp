/*
 * Tests the stream that stores a graph of objects: two version words, the number of records, then
 * the records, which name each other by link ID. RecordBytes spells out streams by hand, to be
 * compared with saved ones or to be loaded with damage that saving would not produce. Loading must
 * refuse whatever is cut, contradictory, cyclic or too costly to walk.
 */
#include "imaging/object/CustomData.h"
#include "imaging/object/StreamFile.h"
#include "support/RecordBytes.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

class Stream : public testing::Test {
    void SetUp() override
    {
        // Registered although it is abstract, so that its case below fails for being abstract and
        // not for an unknown name.
        CCustomData::RegisterClassFactory();
        CRawData::RegisterClassFactory();
        CAuthorInfo::RegisterClassFactory();
    }
};

/// An empty CRawData record with these links.
Bytes Raw(int id, int next = 0, int customData = 0, int control = 0)
{
    return RecordBytes("CRawData", id, "", control, 0, customData, "", 0, 0, next, 0, 0);
}

/// A stream in which each record owns the following one, once or twice.
Bytes Chain(int length, bool twice)
{
    Bytes bytes = RecordBytes(1, 1, length);
    for (int id = 1; id <= length; ++id)
        bytes = RecordBytes(bytes, Raw(id, id + 1, twice ? id + 1 : 0));
    return bytes;
}

} // namespace

TEST_F(Stream, RecordsHaveTheirLayoutAndComeBackFromAFile)
{
    CRawData root;
    root.SetName("abc");
    root.SetKey("key", 5);
    root.SetValue(6);
    root.m_bytes = {7, 8};
    const auto author = MakeObject<CAuthorInfo>();
    author->m_texts = {"a", "", "c", "d", "e"};
    root.AttachCustomData(author);

    const auto layout = [](const CObject& raw) {
        // A link ID is the object's ID plus 1, because IDs start at 0 and a link of 0 means none.
        const uint32_t authorId = raw.GetFirstCustomData()->GetID() + 1;
        return RecordBytes(1, 1, 2, //
                           "CRawData", raw.GetID() + 1, "abc", 0, 0, authorId, "key", 5, 6, 0, 2, 1, Bytes{7, 8},
                           "CAuthorInfo", authorId, "", 0, 0, 0, "", 0, 0, 0, "a", "", "c", "d", "e");
    };
    EXPECT_EQ(SaveObjects(root), layout(root));
    EXPECT_EQ(12 + root.GetDiskUsed() + author->GetDiskUsed(), layout(root).size());
    EXPECT_EQ(root.GetMemoryUsed(), 36u + 20 + 10);
    EXPECT_EQ(author->GetMemoryUsed(), 32u + 16 + 28);

    const CTempFolder folder;
    ASSERT_TRUE(SaveObjectFile(root, folder.Path("graph")));
    const auto loaded = LoadObjectFile(folder.Path("graph"));
    ASSERT_TRUE(loaded);
    // The loaded objects have new IDs, so the expected bytes are built anew from them.
    EXPECT_EQ(SaveObjects(*loaded), layout(*loaded));
    // The returned pointer holds the only reference; the loader keeps none.
    EXPECT_EQ(loaded->GetReferenceCount(), 1);
}

TEST_F(Stream, TheFirstVersionHasOneListAndAnUnknownLinkIsEmpty)
{
    // No record has the ID 77 or 78, so these links come out as null.
    const auto loaded = LoadObjects(RecordBytes(1, 0, 1, "CRawData", 9, -4, 77, "key", 5, 6, 78, 0, 0), "");
    const CRawData* raw = DynamicCast<CRawData>(loaded);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->GetValue(), 6u);
    EXPECT_EQ(raw->GetNext(), nullptr);
    // The words are not compared one after the other, where 0 against 1 would decide; a second
    // word of 101 makes up for the lower first one.
    EXPECT_TRUE(StreamVersion(0, 101) >= StreamVersion(1, 1));
}

TEST_F(Stream, DamageFailsTheLoad)
{
    const Bytes good = Chain(3, true);
    ASSERT_TRUE(LoadObjects(good, ""));
    // 900 levels are accepted and 1100 are refused below, so the limit on depth lies between them.
    ASSERT_TRUE(LoadObjects(Chain(900, false), ""));
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(LoadObjects(ByteSpan(good).first(size), "")) << "cut at " << size;

    // In the cycle, records 2 and 3 own each other but the root does not reach them, so a check
    // that starts at the root would miss them. Forty records linked twice are few bytes but 2^39
    // paths.
    const std::pair<const char*, Bytes> cases[] = {
        {"no records", RecordBytes(1, 1, 0)},
        {"bytes behind the records", RecordBytes(good, 0)},
        {"unknown class", RecordBytes(1, 1, 1, "CNothing", 1, "", 0, 0, 0)},
        {"abstract class", RecordBytes(1, 1, 1, "CCustomData", 1, "", 0, 0, 0, "", 0, 0, 0)},
        {"link ID 0", RecordBytes(1, 1, 1, Raw(0))},
        {"link ID twice", RecordBytes(1, 1, 2, Raw(1), Raw(1))},
        {"huge text", RecordBytes(1, 1, 1, "CRawData", 1, 0x7FFFFFFF)},
        {"huge block", RecordBytes(1, 1, 1, "CRawData", 1, "", 0, 0, 0, "", 0, 0, 0, -1, 1)},
        {"link of the wrong class", RecordBytes(1, 1, 2, Raw(1, 0, 0, 2), Raw(2))},
        {"owns itself", RecordBytes(1, 1, 1, Raw(1, 1))},
        {"cycle away from the root", RecordBytes(1, 1, 3, Raw(1), Raw(2, 3), Raw(3, 0, 2))},
        {"too deep", Chain(1100, false)},
        {"too many paths", Chain(40, true)},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(LoadObjects(bytes, "")) << name;
}

TEST_F(Stream, ResolvesLinkedFilesAgainstItsFolder)
{
    const CTempFolder elsewhere;
    const std::string existing = elsewhere.Write("a.png", "");
    // A relative name loses its first folder and keeps the rest. An absolute one keeps only the
    // file name, unless the file exists where it says. Nothing needs to exist in /data.
    const std::pair<std::string, std::string> cases[] = {
        {"a.png", "/data/a.png"},
        {"pics\\a.png", "/data/a.png"},
        {"sub\\pics\\a.png", "/data/pics/a.png"},
        {"D:\\old\\x\\a.png", "/data/a.png"},
        {"\\\\server\\x\\a.png", "/data/a.png"},
        {"/gone/x/a.png", "/data/a.png"},
        {existing, existing},
    };
    const ObjectStream stream({}, "/data");
    for (const auto& [name, path] : cases)
        EXPECT_EQ(stream.ResolveLinkFile(name), path) << name;
}
