/*
 * Looks at cameras from outside, through command line tools, and turns what they give into
 * pictures that a test can compare. A reader process writes the frames of a camera as numbered PPM
 * files into a temporary folder; counting, fetching and waiting all work on that folder, with no
 * other link to the process. A picture is judged by one pixel in the middle of each quarter,
 * within a tolerance.
 */
#include "support/Cameras.h"

#include "platform/base/Text.h"
#include "support/Wait.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

bool ListsPortOf(const char* listing, const std::string& node)
{
    // The newline put in front lets the first line match like the others. Matching from the line's
    // start to the colon keeps "Cam" from being found in "Web Cam:" or "Cam2:". A failed command
    // counts as an empty listing.
    return ("\n" + RunCommand({"pw-link", listing}).value_or("")).find("\n" + node + ":") != std::string::npos;
}

void WaitForCamera(const std::string& name)
{
    if (!WaitUntil([&] { return CameraExists(name); }))
        throw std::runtime_error("there is no camera " + name);
}

} // namespace

bool Rgb::IsNear(Rgb other, int tolerance) const
{
    return std::max({std::abs(red - other.red), std::abs(green - other.green), std::abs(blue - other.blue)}) <=
           tolerance;
}

std::ostream& operator<<(std::ostream& stream, Rgb color)
{
    return stream << Format("rgb(%d, %d, %d)", color.red, color.green, color.blue);
}

std::optional<CameraFrame> CameraFrame::Read(const std::string& path)
{
    const std::string file = ReadFileText(path).value_or("");
    CSize size;
    int header = 0;
    // %n stores how many characters the header took and is not counted in the result, hence 2. One
    // whitespace byte and three bytes a pixel must follow exactly: "P6", "640 480" and "255" on
    // lines of their own give 14 + 1 + 921600 = 921615 bytes. A file that is still being written
    // is too short and is refused.
    if (std::sscanf(file.substr(0, 32).c_str(), "P6 %d %d 255%n", &size.cx, &size.cy, &header) != 2 ||
        file.size() != header + 1 + size_t{3} * size.cx * size.cy)
        return std::nullopt;
    return CameraFrame{size, Bytes(file.begin() + header + 1, file.end())};
}

Rgb CameraFrame::At(int x, int y) const
{
    // x must be below the width, or the offset falls into a later row. In a picture 640 wide,
    // (160, 120) is at (120 * 640 + 160) * 3 = 230880.
    const size_t offset = (y * size.cx + x) * 3;
    return {pixels.at(offset), pixels.at(offset + 1), pixels.at(offset + 2)};
}

Quarters CameraFrame::GetQuarters() const
{
    // For 640 by 480 the points are 160 or 480 across and 120 or 360 down, far from the borders
    // where scaling blends the colours.
    const int x = size.cx / 4;
    const int y = size.cy / 4;
    return {At(x, y), At(3 * x, y), At(x, 3 * y), At(3 * x, 3 * y)};
}

bool CameraFrame::Shows(const Quarters& quarters, int tolerance) const
{
    return std::ranges::equal(GetQuarters(), quarters, [&](Rgb a, Rgb b) { return a.IsNear(b, tolerance); });
}

bool CameraFrame::IsBlack() const
{
    // A value of 2 still passes, which leaves room for rounding in a conversion. A frame without
    // pixels counts as black.
    return std::ranges::all_of(pixels, [](uint8_t value) { return value <= 2; });
}

bool CameraFrame::Save(const std::string& path) const
{
    return ReplaceFile(path, Format("P6\n%d %d\n255\n", size.cx, size.cy).append(AsText(pixels)));
}

CameraFrame FrameOfBgr(CSize size, int stride, const uint8_t* pixels)
{
    CameraFrame frame = {size};
    for (int y = 0; y < size.cy; ++y) {
        // The row ends after its width, not its stride, so padding bytes are left out.
        for (const uint8_t* pixel = pixels + y * stride; pixel < pixels + y * stride + size.cx * 3; pixel += 3)
            frame.pixels.insert(frame.pixels.end(), {pixel[2], pixel[1], pixel[0]});
    }
    return frame;
}

CameraFrame ScreenFrame(const CRect& area)
{
    const CTempFolder folder;
    const std::string crop = Format("%dx%d+%d+%d", area.Width(), area.Height(), area.left, area.top);
    RunCommand(
        {"import", "-silent", "-window", "root", "-crop", crop, "-depth", "8", "-strip", folder.Path("screen.ppm")});
    // The command's own result is not looked at, because value() throws when there is no whole
    // picture to read.
    return CameraFrame::Read(folder.Path("screen.ppm")).value();
}

bool CameraExists(const std::string& name)
{
    return ListsPortOf("--output", name);
}

bool CameraHasReaders(const std::string& name)
{
    return ListsPortOf("--links", name);
}

std::string OfferedFormat(const std::string& camera)
{
    const std::string caps = RunCommand({"gst-launch-1.0", "-v", "pipewiresrc", "target-object=" + camera,
                                         "num-buffers=1", "!", "video/x-raw", "!", "fakesink"})
                                 .value_or("");
    // Gives the 20 characters after the first place where the text occurs, enough for the number
    // that follows, or nothing when the text is missing.
    const auto after = [&](const std::string& text) {
        return caps.find(text) == std::string::npos ? "" : caps.substr(caps.find(text) + text.size(), 20);
    };
    // The added "/1" keeps a second part there to read when no rate was printed. "30/1" comes out
    // as 30, and the max below prevents a division by zero.
    const std::vector<std::string> rate = Split(after("framerate=(fraction)") + "/1", '/');
    return Format("%dx%d at %d", ParseInt(after("width=(int)")), ParseInt(after("height=(int)")),
                  ParseInt(rate[0]) / std::max(ParseInt(rate[1]), 1));
}

CCameraReader::CCameraReader(const std::string& camera, const std::string& format)
{
    WaitForCamera(camera);
    // The sink keeps only the last four files while their numbers go on rising. Without
    // node.dont-reconnect the stream could be moved to another camera when its own goes away.
    m_process.emplace(Command{"gst-launch-1.0", "-q", "pipewiresrc", "target-object=" + camera, "always-copy=true",
                              "stream-properties=p,node.dont-reconnect=true", "!",
                              format.empty() ? "video/x-raw" : "video/x-raw,format=" + format, "!", "videoconvert", "!",
                              "video/x-raw,format=RGB", "!", "pnmenc", "!", "multifilesink", "max-files=4",
                              "sync=false", "location=" + m_folder.Path("%08d.ppm")});
}

int CCameraReader::FrameCount() const
{
    const auto files = ListFiles(m_folder.Path(), "*.ppm");
    // Numbering starts at 0, so a last file 00000041.ppm means 42 frames, however few files are
    // still there. This needs the list in order of name.
    return files.empty() ? 0 : ParseInt(FileNameOf(files.back())) + 1;
}

std::optional<CameraFrame> CCameraReader::Newest() const
{
    const auto files = ListFiles(m_folder.Path(), "*.ppm");
    // The last file may be only half written, so older ones are tried until one is whole.
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        if (auto frame = CameraFrame::Read(*file))
            return frame;
    }
    return std::nullopt;
}

std::optional<CameraFrame> CCameraReader::WaitForFrame(const std::function<bool(const CameraFrame&)>& wanted) const
{
    // Taken before the wait, so that frames already counted do not end it.
    const int before = FrameCount();
    std::optional<CameraFrame> frame;
    const bool found =
        WaitUntil([&] { return FrameCount() > before && (frame = Newest()) && (!wanted || wanted(*frame)); });
    // A frame that was looked at but not wanted is still in the variable after a timeout, so the
    // result of the wait decides.
    return found ? frame : std::nullopt;
}

bool CCameraReader::WaitToShow(const Quarters& quarters) const
{
    return WaitForFrame([&](const CameraFrame& frame) { return frame.Shows(quarters); }).has_value();
}

CTestCamera::CTestCamera(const std::string& name, CSize size)
    : m_process({ProgramFolderPath("../tests/test_camera"), name, std::to_string(size.cx), std::to_string(size.cy)})
{
    // Waiting for the program's own word first lets a failed start be reported with its error
    // output; PipeWire may list the camera only later.
    if (!WaitUntil([&] { return m_process.Output() == "ready\n"; }))
        throw std::runtime_error("the test camera does not start: " + m_process.Errors());
    WaitForCamera(name);
}
