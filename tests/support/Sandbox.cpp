/*
 * Gives a test folders of its own and points its environment at them. The processes it starts
 * later inherit that environment, so the home folder has to outlive them: its destructor removes
 * the whole tree.
 */
#include "support/Sandbox.h"

#include "platform/base/Files.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

std::string SourcePath(const std::string& relative)
{
    // The parts are joined as they are, so the folder macro has to end in a slash.
    return VV_SOURCE_FOLDER + relative;
}

std::string ProgramFolderPath(const std::string& name)
{
    return VV_PROGRAM_FOLDER + name;
}

CTempFolder::CTempFolder() : m_strPath(std::filesystem::temp_directory_path() / "vv4skype-test.XXXXXX")
{
    // mkdtemp writes the unique name over the six X's in place. They must be the end of the text,
    // so the slash comes afterwards.
    if (!mkdtemp(m_strPath.data()))
        throw std::runtime_error("cannot create " + m_strPath);
    m_strPath += '/';
}

CTempFolder::~CTempFolder()
{
    RemoveTree(m_strPath);
}

std::string CTempFolder::Write(const std::string& name, std::string_view content) const
{
    const std::string path = Path(name);
    if (!CreateFolders(FolderOf(path)) || !ReplaceFile(path, content))
        throw std::runtime_error("cannot write " + path);
    return path;
}

void LeaveUserDesktop(const CTempFolder& home)
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "PULSE_SERVER", "PIPEWIRE_REMOTE", "XDG_DATA_HOME",
                                 "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        unsetenv(variable);
    for (const char* variable : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"})
        setenv(variable, home.Path().c_str(), 1);
    // An address where nothing listens, rather than none, keeps libraries from looking for a bus
    // by themselves.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home.Path("no-bus")).c_str(), 1);

    // As on a private desktop: a copy of the checkout's last scan of GStreamer's plug-ins, which a new home changes.
    if (!std::getenv("GST_REGISTRY")) {
        // Without a scan to copy, GStreamer finds no file there and makes its own.
        std::error_code ignored;
        std::filesystem::copy_file(SourcePath(".cache/gstreamer.bin"), home.Path("gstreamer.bin"), ignored);
        setenv("GST_REGISTRY", home.Path("gstreamer.bin").c_str(), 1);
    }
}
