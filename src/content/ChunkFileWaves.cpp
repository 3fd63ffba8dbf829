// Sound records: PCM behind its format block, or AMR from an outside converter.
#include "content/ChunkFile.h"

#include "audio/WaveBuffer.h"
#include "common/Paths.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts the program directly, without a shell or a search of PATH, so spaces in an argument need
// no quoting. The command is taken by value because posix_spawn wants writable strings, and these
// stay alive until the process has ended.
bool RunToEnd(std::vector<std::string> command)
{
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    pid_t process = 0;
    if (posix_spawn(&process, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (waitpid(process, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    // Zero means a normal exit with code 0; another exit code or death by a signal gives a
    // different status.
    return status == 0;
}

} // namespace

bool CChunkFile::ReadWaveRecord(const ChunkHeader& header, CWaveBuffer* wave)
{
    if (!wave)
        return true;
    WaveFormat format;
    Bytes samples;
    // The size must exceed the format block, so a record without samples fails and the subtraction
    // cannot wrap. The samples are read through a header that holds just the remaining size.
    return header.size > WaveFormat::kStoredSize && Read(&format, WaveFormat::kStoredSize) &&
           ReadRecordData({.size = header.size - WaveFormat::kStoredSize}, samples) && wave->SetFormat(&format) &&
           wave->SetData(samples);
}

bool CChunkFile::WriteWaveRecord(std::string_view tag, CWaveBuffer* wave)
{
    if (!wave || !wave->HasData())
        return true;
    const ByteSpan format(reinterpret_cast<const uint8_t*>(wave->GetFormat()), WaveFormat::kStoredSize);
    const uint8_t* samples = wave->Lock();
    // The result is kept instead of returned at once, so that the buffer is unlocked after a
    // failed write too.
    const bool written = samples && WriteRecord(tag, format) && WriteRaw({samples, wave->GetDataSize()});
    wave->Unlock(samples);
    return written && FinishRecord();
}

bool CChunkFile::ConvertWavToAmr(std::string_view tag, CWaveBuffer* wave, uint32_t type)
{
    if (!wave || !wave->HasData())
        return true;
    const CTempFile wav("ZQWAV", ".wav");
    const CTempFile amr("ZQAMR", ".amr");
    const std::string converter = GetProgramFile("converter.exe");
    // Each step needs the file left by the one before, and both temporary files last until the
    // record is written.
    return wave->SaveWav(wav.Path().c_str(), WAVE_FORMAT_8M16) &&
           RunToEnd({converter, "wav2amr", wav.Path(), amr.Path(), "MR122"}) &&
           WriteFileAsRecord(tag, amr.Path(), type);
}
