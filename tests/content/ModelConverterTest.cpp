#include "content/ModelConverter.h"

#include "ContentFiles.h"
#include "support/Sandbox.h"

#include <map>
#include <numeric>

using testing::ElementsAre;

namespace {

using Words = std::vector<int32_t>;

ByteSpan BytesOfWords(const Words& words)
{
    return {reinterpret_cast<const uint8_t*>(words.data()), words.size() * 4};
}

/// 499 words, every one of them `fill` but for the version.
Words PointWords(int version, int32_t fill)
{
    Words words(499, fill);
    words[0] = version;
    return words;
}

class ModelConverterTest : public testing::Test {
protected:
    ModelConverterTest() { Start("cm0"); }

    void Start(std::string_view signature) { ASSERT_TRUE(m_source.Create(m_strSource, signature)); }

    void AddPicture(std::string_view tag, int width, int height, int format = IMAGE_BGRA32)
    {
        COwnedImage picture = PlainImage(width, height, format, {40, 120, 200, 90});
        m_source.WriteImageRecord(tag, &picture);
    }

    bool Convert()
    {
        m_source.Close();
        const bool ok = ConvertModelForImport(m_strSource, m_folder.Path("target"), 98, 320, 240, 7);
        m_tags.clear();
        CChunkFile file;
        file.OpenRead(m_folder.Path("target"));
        EXPECT_EQ(file.GetSignature(), "xm0");
        for (ChunkHeader header; file.NextRecord(header);) {
            const std::string tag = m_tags.emplace_back(header.tag.data());
            m_types[tag] = header.type;
            if (tag == "psc" || tag == "ctf" || tag == "att") {
                Bytes data;
                file.ReadRecordData(header, data);
                m_words[tag].resize(data.size() / 4);
                std::memcpy(m_words[tag].data(), data.data(), data.size());
            } else {
                EXPECT_TRUE(file.ReadImageRecord(header, &m_pictures[tag])) << tag;
            }
        }
        return ok;
    }

    std::pair<int, int> SizeOf(const std::string& tag) { return {m_pictures[tag].width, m_pictures[tag].height}; }

    CTempFolder m_folder;
    std::string m_strSource = m_folder.Path("source");
    CChunkFile m_source;
    std::vector<std::string> m_tags;
    std::map<std::string, uint32_t> m_types;
    std::map<std::string, COwnedImage> m_pictures;
    std::map<std::string, Words> m_words;
};

TEST_F(ModelConverterTest, ConvertsEveryPictureAndDropsTheRest)
{
    m_source.WriteTextRecord("s00", "ID");
    m_source.WriteRecord("ctr", BytesOfWords(PointWords(3, 0)));
    AddPicture("thm", 128, 96);
    AddPicture("FOR", 640, 480);
    AddPicture("msk", 4, 4);
    AddPicture("bak", 801, 600, IMAGE_BGR24);
    for (const char* tag : {"tee", "ton", "eye"})
        AddPicture(tag, 30, 20);

    ASSERT_TRUE(Convert());
    EXPECT_THAT(m_tags, ElementsAre("thm", "for", "msk", "psc", "bak", "tee", "ton", "eye", "ctf", "att"));
    EXPECT_EQ(m_types, (decltype(m_types){{"thm", 0},
                                          {"for", 0x11620000},
                                          {"msk", 0x10620000},
                                          {"psc", 0},
                                          {"bak", 0x10620000},
                                          {"tee", 0x11620000},
                                          {"ton", 0x11620000},
                                          {"eye", 0x11620000},
                                          {"ctf", 1},
                                          {"att", 0}}));
    EXPECT_EQ(SizeOf("msk"), std::pair(320, 240));
    EXPECT_EQ(SizeOf("bak"), std::pair(401, 300));
    EXPECT_EQ(SizeOf("eye"), std::pair(30, 20));
    EXPECT_EQ(m_pictures["for"].data[3], 255);
    EXPECT_NEAR(m_pictures["msk"].data[0], 90, 1);

    Words sizes{320, 240, 320, 240, 7, 0, 0, 0, 0, 320, 240};
    sizes.resize(29);
    EXPECT_EQ(m_words["psc"], sizes);
    EXPECT_EQ(m_words["att"], Words(32));
}

TEST_F(ModelConverterTest, FitsPictures)
{
    const struct {
        const char* tag;
        std::pair<int, int> before, after;
    } cases[] = {
        {"thm", {200, 150}, {95, 71}},   {"thm", {96, 120}, {76, 96}},    {"thm", {768, 1}, {96, 1}},
        {"for", {400, 200}, {320, 160}}, {"for", {300, 400}, {180, 240}}, {"for", {330, 250}, {316, 240}},
        {"for", {200, 100}, {200, 100}}, {"for", {1, 2000}, {1, 240}},    {"bak", {400, 300}, {400, 300}},
    };
    for (const auto& [tag, before, after] : cases) {
        Start("CM0");
        AddPicture(tag, before.first, before.second);
        ASSERT_TRUE(Convert());
        EXPECT_EQ(SizeOf(tag), after) << tag << " " << before.first;
    }
}

TEST_F(ModelConverterTest, ScalesOnlyThePointsInThePicture)
{
    Words points = PointWords(3, 100 * 65536);
    std::ranges::copy(Words{3, -3, -1, INT32_MIN}, points.begin() + 7);
    m_source.WriteRecord("ctf", BytesOfWords(PointWords(2, 1)));
    m_source.WriteRecord("ctr", BytesOfWords(points));
    m_source.WriteRecord("ctf", BytesOfWords(PointWords(2, 1)));
    AddPicture("for", 640, 480);

    Words expected = PointWords(2, 100 * 65536);
    std::fill_n(expected.begin() + 7, 100, 50 * 65536);
    std::ranges::copy(Words{2, -1, 0, INT32_MIN / 2}, expected.begin() + 7);
    for (int index : {123, 112, 225, 234, 64, 59, 174, 179, 244, 245})
        std::fill_n(expected.begin() + 7 + 2 * index, 2, 50 * 65536);
    ASSERT_TRUE(Convert());
    EXPECT_EQ(m_words["ctf"], expected);
}

TEST_F(ModelConverterTest, CondensesTheParameters)
{
    for (const auto& [type, count] : {std::pair{40, 7}, {50, 72}, {51, 168}, {40, 8}, {41, 7}}) {
        Words words(count);
        std::iota(words.begin(), words.end(), count * 1000 + type * 1000000);
        m_source.WriteRecord("par", BytesOfWords(words), type);
    }
    Words expected{51168164, 51168165, 51168166, 51168167, 40007001, 40007002, 40007003,
                   0,        40007005, 40007006, 0,        50072001, 50072002, 50072003};
    expected.resize(32);
    ASSERT_TRUE(Convert());
    EXPECT_THAT(m_tags, ElementsAre("att"));
    EXPECT_EQ(m_words["att"], expected);
}

TEST_F(ModelConverterTest, RefusesWhatItCannotConvert)
{
    AddPicture("for", 8, 8, IMAGE_BGR24);
    EXPECT_FALSE(Convert()) << "no alpha";

    Start("cm0");
    m_source.WriteRecord("ctr", BytesOfWords(PointWords(1, 0)));
    EXPECT_FALSE(Convert()) << "old points";

    Start("XM0");
    EXPECT_FALSE(Convert());

    Start("cm0");
    AddPicture("for", 8, 8);
    ASSERT_TRUE(Convert());
    const Bytes whole = *ReadFileBytes(m_strSource);
    EXPECT_FALSE(ConvertModelForImport(m_strSource, m_strSource, 98, 320, 240, 0));
    EXPECT_EQ(ReadFileBytes(m_strSource), whole);
    EXPECT_FALSE(ConvertModelForImport(m_strSource, "/dev/full", 98, 320, 240, 0));

    CutOff(m_strSource, 1);
    EXPECT_FALSE(Convert());
}

} // namespace
