/*
 * Writes chunk files record by record and reads them back, comparing bytes, pictures, sound and
 * the outcome of failures. The fixture creates the file for writing; a test adds records and then
 * calls Reopen, which closes the file, opens it for reading and leaves the first header in
 * m_header. From there NextRecord steps from header to header, and the read methods take the data
 * that belongs to the current one. Several tests write damaged records on purpose and expect a
 * refusal.
 */
#include "ContentFiles.h"

#include "audio/FormatCode.h"
#include "audio/WaveBuffer.h"
#include "platform/base/Folders.h"
#include "support/FullDisk.h"
#include "support/Sandbox.h"

#include <filesystem>

using namespace std::string_literals;

namespace {

class ChunkFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_file.Create(m_strPath, "xm0")); }

    /// Turns from writing to reading, and reads the first header.
    void Reopen()
    {
        ASSERT_TRUE(m_file.Close());
        ASSERT_TRUE(m_file.OpenRead(m_strPath));
        ASSERT_TRUE(m_file.NextRecord(m_header));
    }

    // Lets the chunk file make the JPEG: writes one picture into a file of its own and returns the
    // bytes of that record. The chain stops at the first step that fails.
    Bytes JpegOf(COwnedImage image)
    {
        Bytes data;
        CChunkFile file;
        ChunkHeader header;
        const std::string path = m_folder.Path("jpeg");
        EXPECT_TRUE(file.Create(path, "xm0") && file.WriteJpegImage("pic", &image, 0, 90) && file.OpenRead(path) &&
                    file.NextRecord(header) && file.ReadRecordData(header, data));
        return data;
    }

    // Declared before the path, which is made from it.
    CTempFolder m_folder;
    std::string m_strPath = m_folder.Path("test.vvm");
    CChunkFile m_file;
    ChunkHeader m_header;
};

} // namespace

TEST_F(ChunkFile, StoresExactlyItsLayout)
{
    COwnedImage image;
    image.align = 1;
    ImageCreate(&image, 1, 2, IMAGE_BGR24);
    // In memory a row of three bytes takes four here, so the underscore is padding. The file must
    // contain the rows without it.
    std::memcpy(image.data, "abc_def", 7);

    // Fails, as no record has been begun.
    EXPECT_FALSE(m_file.FinishRecord());
    EXPECT_TRUE(m_file.WriteTextRecord("guid", "A"));
    EXPECT_TRUE(m_file.WriteRecord("par", {}, 40) && m_file.WriteRaw(AsBytes("xyz")) && m_file.FinishRecord());
    // Types above 16 bits are refused, since the upper half marks how a picture is stored.
    EXPECT_FALSE(m_file.WriteImageRecord("thm", &image, 0x10000));
    // No picture is no error, but nothing is written: the expected bytes have neither this tag nor
    // a fourth record in the count.
    EXPECT_TRUE(m_file.WriteImageRecord("nil", nullptr));
    EXPECT_TRUE(m_file.WriteImageRecord("thm", &image, 7));
    EXPECT_TRUE(m_file.Close());

    // The file starts with its tag and the number of records. A record has a tag of four bytes,
    // its type, its size in the first of the next eight bytes, and the data. The numbers are
    // octal: \50 is type 40, and \22 is 18, for three integers of the picture and its six bytes.
    EXPECT_EQ(ReadFileText(m_strPath), "xm0\0\3\0\0\0"
                                       "guid\0\0\0\0\2\0\0\0\0\0\0\0A\0"
                                       "par\0\50\0\0\0\3\0\0\0\0\0\0\0xyz"
                                       "thm\0\7\0\0\0\22\0\0\0\0\0\0\0\1\0\0\0\2\0\0\0\1\0\0\0abcdef"s);
}

TEST_F(ChunkFile, WalksRecordsAndTellsTheEndFromStrayBytes)
{
    m_file.WriteRecord("nil", {});
    m_file.WriteTextRecord("S03", "Name");
    m_file.WriteRaw(AsBytes("0123456789"));
    Reopen();

    std::string text;
    ASSERT_TRUE(m_file.NextRecord(m_header));
    // Tags match without regard to case, but not by their beginning alone.
    EXPECT_TRUE(m_header.Is("s03"));
    EXPECT_FALSE(m_header.Is("s0"));
    EXPECT_TRUE(m_file.ReadTextRecord(m_header, text));
    EXPECT_EQ(text, "Name");
    // Ten bytes are too few for a header of 16. The walk stops there, and IsAtEnd tells this from
    // a proper end.
    EXPECT_FALSE(m_file.NextRecord(m_header));
    EXPECT_FALSE(m_file.IsAtEnd());

    // Seven bytes, one less than the start of a file takes.
    EXPECT_FALSE(m_file.OpenRead(m_folder.Write("short", "xm0\0\0\0\0"s)));
    EXPECT_FALSE(m_file.OpenRead(m_folder.Path()));
}

TEST_F(ChunkFile, KeepsAlphaInASecondJpegThatIsNotCounted)
{
    COwnedImage image = PlainImage(16, 8, IMAGE_BGRA32, {200, 100, 50, 77});
    ASSERT_TRUE(m_file.WriteImageRecord("for", &image, 5, kStoreJpeg, 98));
    m_file.WriteTextRecord("end", "");
    Reopen();
    EXPECT_EQ(m_file.GetRecordCount(), 2u);
    // The upper half holds the marks for a JPEG with an alpha picture after it, and the quality,
    // 0x62 or 98. The lower half is the caller's type, which is all that remains after reading.
    EXPECT_EQ(m_header.type, 0x11620005u);

    int quality = 0;
    COwnedImage read;
    ASSERT_TRUE(m_file.ReadJpegImage(m_header, &read, &quality));
    EXPECT_EQ(quality, 98);
    EXPECT_EQ(m_header.type, 5u);
    ASSERT_EQ(read.format, IMAGE_BGRA32);
    for (int byte = 0; byte < 16 * 8 * 4; ++byte)
        ASSERT_NEAR(read.data[byte], image.data[byte], 3);
    // The alpha record was read along with the picture, so the next header is that of the end.
    EXPECT_TRUE(m_file.NextRecord(m_header) && m_header.Is("end"));
    EXPECT_THAT(ListFiles(PrivateTempFolder() + "ZQTMP/VV"), testing::IsEmpty());
}

TEST_F(ChunkFile, RawPictureSkipsSurplusData)
{
    // A picture of one pixel, which needs four bytes, and four more that belong to nothing.
    m_file.WriteRecord("thm", BytesOf(std::array<int32_t, 5>{1, 1, IMAGE_BGRA32, 0x04030201, -1}));
    m_file.WriteTextRecord("end", "");
    Reopen();

    COwnedImage image;
    ASSERT_TRUE(m_file.ReadImageRecord(m_header, &image));
    EXPECT_EQ(AsText({image.data, 4}), "\1\2\3\4");
    EXPECT_TRUE(m_file.NextRecord(m_header) && m_header.Is("end"));
}

TEST_F(ChunkFile, RefusesPicturesThatLie)
{
    // The data has room for a single pixel of four bytes, whatever size is claimed.
    const auto raw = [](int32_t width, int32_t height, int32_t format) {
        const std::array<int32_t, 4> words{width, height, format, 0};
        return Bytes(BytesOf(words).begin(), BytesOf(words).end());
    };
    const Bytes jpeg = JpegOf(PlainImage(8, 8, IMAGE_BGR24, {}));
    Bytes giant = jpeg;
    // The JPEG frame header has its height and width from the fifth byte after the marker on. Both
    // become 0x1010, or 4112.
    std::memset(&giant[AsText(giant).find("\xFF\xC0") + 5], 0x10, 4);
    const std::string_view portable = "P5 1 1 255 a";
    const uint32_t pair = kStoreJpeg | 0x01000000;

    // In turn: too few bytes with more data behind them, a size that wraps to 0 in 32 bits, two
    // negative sides whose product is positive, a format that is refused, a JPEG that claims to be
    // huge, a picture that is no JPEG, and alpha that is absent, marked as a pair itself, or of
    // another size.
    const std::vector<std::pair<uint32_t, Bytes>> files[] = {
        {{0, raw(2, 1, IMAGE_BGRA32)}, {0, jpeg}},
        {{0, raw(0x40000000, 0x40000000, IMAGE_BGRA32)}},
        {{0, raw(-1, -1, IMAGE_BGRA32)}},
        {{0, raw(1, 1, 6)}},
        {{kStoreJpeg, giant}},
        {{kStoreJpeg, Bytes(portable.begin(), portable.end())}},
        {{pair, jpeg}},
        {{pair, jpeg}, {pair, jpeg}, {kStoreJpeg, jpeg}},
        {{pair, jpeg}, {kStoreJpeg, JpegOf(PlainImage(4, 8, IMAGE_BGR24, {}))}},
    };
    for (const auto& records : files) {
        m_file.Create(m_strPath, "xm0");
        for (const auto& [type, data] : records)
            m_file.WriteRecord("for", data, type);
        Reopen();
        COwnedImage image;
        EXPECT_FALSE(m_file.ReadImageRecord(m_header, &image)) << "file " << &records - files;
    }
}

TEST_F(ChunkFile, AllocatesNothingForASizePastTheEnd)
{
    // Writes a header alone, which claims almost 4 GB that are not there. The size has to be
    // checked against the file before memory is taken.
    m_file.WriteRecord(ChunkHeader{{'b', 'i', 'g'}, 0, 0xFFFFFFF0});
    Reopen();

    Bytes data;
    CWaveBuffer wave;
    EXPECT_FALSE(m_file.ReadRecordData(m_header, data));
    EXPECT_EQ(data.capacity(), 0u);
    EXPECT_FALSE(m_file.SkipRecordData(m_header));
    EXPECT_FALSE(m_file.ReadWaveRecord(m_header, &wave));
}

TEST_F(ChunkFile, CloseReportsAnEarlierFailedWrite)
{
    // The temporary lives to the end of this expression, so the disk is full for this one write.
    // The first Close still reports it, and the second has nothing left to report.
    EXPECT_FALSE((CFullDisk(100), m_file.WriteRecord("big", Bytes(200))));
    EXPECT_FALSE(m_file.Close());
    EXPECT_TRUE(m_file.Close());
}

TEST_F(ChunkFile, KeepsAWaveWithItsFormat)
{
    CWaveBuffer wave;
    wave.SetFormatCode(WAVE_FORMAT_2M16);
    wave.Allocate(400);
    wave.SetDataSize(400);
    // 400 bytes are 200 samples of 16 bits, so this is the last one.
    wave.PutSample(199, 1234, 1234);
    ASSERT_TRUE(m_file.WriteWaveRecord("wav", &wave));
    Reopen();
    // The format takes 18 bytes in front of the samples.
    EXPECT_EQ(m_header.size, 18u + 400);

    CWaveBuffer read;
    ASSERT_TRUE(m_file.ReadWaveRecord(m_header, &read));
    EXPECT_TRUE(read.IsSameFormat(wave));
    EXPECT_EQ(read.GetDataSize(), 400u);
    EXPECT_EQ(read.GetSample(199).left, 1234);
}

TEST_F(ChunkFile, CodesAmrOnlyWhereAConverterIsInstalled)
{
    CWaveBuffer wave;
    wave.SetFormatCode(WAVE_FORMAT_16M16);
    wave.Allocate(3200);
    wave.SetDataSize(3200);

    const std::string program = ProgramPath();
    // The converter is looked for beside the program, so the path moves to the empty folder, where
    // the first attempt must fail. It is put back afterwards, as it holds for the whole process.
    SetProgramPath(m_folder.Path("VV4Skype"));
    EXPECT_FALSE(m_file.ConvertWavToAmr("amr", &wave, 3));
    // This script takes the converter's place. It writes its first and fourth arguments and the
    // size of its input into the output file, so the record shows how it was called.
    std::filesystem::permissions(m_folder.Write("converter.exe", "#!/bin/sh\nprintf '%s ' $1 $4 >$3\nwc -c <$2 >>$3"),
                                 std::filesystem::perms::owner_all);
    EXPECT_TRUE(m_file.ConvertWavToAmr("amr", &wave, 3));
    SetProgramPath(program);
    Reopen();

    std::string text;
    EXPECT_EQ(m_header.type, 3u);
    EXPECT_TRUE(m_file.ReadTextRecord(m_header, text));
    EXPECT_THAT(text, testing::StartsWith("wav2amr MR122 16")); // half of the samples, and a header
    EXPECT_THAT(ListFiles(PrivateTempFolder() + "ZQTMP/VV"), testing::IsEmpty());
}
