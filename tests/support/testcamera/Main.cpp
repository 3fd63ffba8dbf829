// test_camera NAME WIDTH HEIGHT: offers the test picture as a web camera until it is killed.
#include "components/vircam/FrameStore.h"
#include "components/vircam/PipeWireCamera.h"
#include "platform/base/Text.h"
#include "support/testcamera/TestPicture.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const CSize size = {ParseInt(argv[2]), ParseInt(argv[3])};
    CFrameStore frames;
    frames.SetSize(size);
    frames.Submit(MakeTestPicture(size), false);
    const CPipeWireCamera camera(argv[1], frames);
    std::cout << "ready" << std::endl;
    pause();
}
