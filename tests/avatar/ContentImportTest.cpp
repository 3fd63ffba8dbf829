/*
 * Imports models and scripts into a temporary folder and checks which files are there afterwards.
 * The fixture supplies a first generation model written for each test, and a second generation
 * model and a script from the program folder. Successful imports are checked for id, name and
 * index entry, refused ones for leaving the folder as it was.
 */
#include "avatar/ContentImport.h"
#include "content/ContentIndex.h"
#include "support/FullDisk.h"
#include "support/TestModels.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ContentImport : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteFirstGenerationModel(m_first)); }

    // Picks the importer by extension. Only models are given the index.
    bool Import(const std::string& source, const std::string& folder)
    {
        return source.ends_with(".vvs") ? ImportScript(source, folder) : ImportModel(source, folder, m_index);
    }

    CTempFolder m_sources, m_own;
    CContentIndex m_index;
    // Uses m_sources, so it has to be declared after it.
    const std::string m_first = m_sources.Path("my.face.vvm");
    const std::string m_second = ProgramFolderPath("vvm/Bolt.vvm2");
    const std::string m_script = ProgramFolderPath("vvs/Kiss.vvs");
};

} // namespace

TEST_F(ContentImport, AModelKeepsItsIdOrIsConvertedAndIndexed)
{
    CContentInfo info;
    ASSERT_TRUE(Import(m_first, m_own.Path()));
    ASSERT_TRUE(CContentIndex::ReadContentInfo(ListFiles(m_own.Path()).at(0), info));
    EXPECT_THAT(ListFiles(m_own.Path()), ElementsAre(m_own.Path(info.m_strContentId + ".vvm")));
    // Only the last extension is cut off, so the dot in the name survives.
    EXPECT_EQ(info.m_strName, "my.face");
    EXPECT_TRUE(m_index.LookupInfo(info.m_strContentId, info));

    ASSERT_TRUE(Import(m_second, m_own.Path()));
    ASSERT_TRUE(CContentIndex::ReadContentInfo(m_second, info));
    // A second generation model is copied byte for byte under its own id. Its file ends in .vvm
    // although the source ends in .vvm2, and the import does not index it.
    EXPECT_EQ(ReadFileBytes(m_own.Path(info.m_strContentId + ".vvm")), ReadFileBytes(m_second));
    EXPECT_FALSE(m_index.LookupInfo(info.m_strContentId, info));
}

TEST_F(ContentImport, AModelThatCouldNeverBeShownIsRefused)
{
    // The converter has nothing against this one, but its face lies in one point.
    const std::string faceless = m_sources.Path("faceless.vvm");
    COwnedImage figure;
    ImageCreate(&figure, 64, 48, IMAGE_BGRA32);
    CChunkFile file;
    // Only the version of the point block is given, so all its points keep the same default place.
    // The file must be closed before the import reads it.
    ASSERT_TRUE(file.Create(faceless, "cm0") && file.WriteImageRecord("for", &figure) &&
                WritePointBlock(file, {.version = PointBlock::kVersion}) && file.Close());

    EXPECT_FALSE(Import(faceless, m_own.Path()));
    EXPECT_THAT(ListFiles(m_own.Path()), IsEmpty());
}

TEST_F(ContentImport, AnIdCannotLeadOutOfTheFolder)
{
    const std::string evil = m_sources.Path("evil.vvm");
    // Writes a changed copy to evil and leaves the shipped model alone. Joined to the inner
    // folder, this id would put the file one level up, in the very folder that is listed below.
    ASSERT_TRUE(CContentIndex::SetStringRecord(m_second, "s00", "../escaped", true, evil));
    CreateFolders(m_own.Path("inner"));
    EXPECT_FALSE(Import(evil, m_own.Path("inner")));
    EXPECT_THAT(ListFiles(m_own.Path()), IsEmpty());
}

TEST_F(ContentImport, ADamagedSourceAMissingFolderOrAFullDiskLosesNothing)
{
    ASSERT_TRUE(Import(m_second, m_own.Path()));
    const std::string earlier = ListFiles(m_own.Path()).at(0);

    for (const std::string& source : {m_first, m_second, m_script}) {
        SCOPED_TRACE(source);
        const std::string whole = ReadFileText(source).value();
        EXPECT_FALSE(
            Import(m_sources.Write("cut" + ExtensionOf(source), whole.substr(0, whole.size() / 2)), m_own.Path()));
        EXPECT_FALSE(Import(m_sources.Path("missing" + ExtensionOf(source)), m_own.Path()));
        EXPECT_FALSE(Import(source, m_own.Path("missing")));
        // The comma keeps the full disk in force until the end of the expression, so just this
        // import suffers from it.
        EXPECT_FALSE((CFullDisk(1000), Import(source, m_own.Path())));

        EXPECT_THAT(ListFiles(m_own.Path()), ElementsAre(earlier));
        // The second model has the same id as the earlier import and thus the same target, so a
        // failed attempt must not have damaged the file already there.
        EXPECT_EQ(ReadFileBytes(earlier), ReadFileBytes(m_second));
    }
}
