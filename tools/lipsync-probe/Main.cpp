// lipsync-probe shows what the avatar's mouth would do. It reads raw 16 kHz mono 16-bit sound on standard input, feeds
// it block by block to the program's own lip-sync driver, and prints "start_ms end_ms class" for every viseme.

#include "audio/LipSyncDriver.h"

#include <cstdio>

namespace {

constexpr int kBlockMs = 100;
constexpr const char* kClassNames[kVisemeCount] = {"rest", "closed", "open", "round", "spread", "narrow"};

struct PrintedMouth : CLipSyncTarget {
    long blockStart = 0;

    int ExProperty(long, long) override { return 0; }

    int Visual(long start, long duration, short, short viseme, short) override
    {
        if (viseme >= 0 && viseme < kVisemeCount)
            std::printf("%ld %ld %s\n", blockStart + start, blockStart + start + duration, kClassNames[viseme]);
        return 0;
    }
};

} // namespace

int main()
{
    PrintedMouth mouth;
    CLipSyncDriver driver;
    driver.Init(&mouth, nullptr);
    driver.EnableLipSync(true);

    for (;; mouth.blockStart += kBlockMs) {
        int16_t block[CLipSyncDriver::kReducedSamples] = {};
        if (std::fread(block, sizeof *block, std::size(block), stdin) == 0)
            return 0;
        driver.FeedSyncPlug(block, sizeof block, true);
        std::fflush(stdout);
    }
}
