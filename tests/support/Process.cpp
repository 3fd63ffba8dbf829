/*
 * Starts programs for tests, directly or as the job of an interactive shell in a terminal, and
 * follows them to their end. Output, errors and, for a shell's job, the exit status go to files in
 * a temporary folder, which the other methods read. IsRunning is where an end is noticed and the
 * exit code kept; signalling and waiting go through it. Processes that the tests did not start are
 * found through /proc.
 */
#include "support/Process.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "support/Wait.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <pty.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

/// A word that the shell takes as it stands.
std::string ShellQuoted(const std::string& word)
{
    // Only a single quote needs care: it closes the quoting, adds an escaped quote and opens it
    // again, so it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

CProcess::CProcess(const Command& command)
{
    std::vector<char*> arguments;
    // The pointers lead into the caller's strings, which outlive the spawn; a null pointer must
    // end the list.
    for (const std::string& word : command)
        arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // With files instead of pipes, a program never blocks because nobody reads its output, and the
    // text can still be read after its end.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, m_folder.Path("output").c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, m_folder.Path("errors").c_str(), O_WRONLY | O_CREAT, 0600);
    const int error = posix_spawnp(&m_iId, arguments[0], &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0)
        throw std::runtime_error("cannot start " + command[0]);
}

CProcess::CProcess(const Command& command, FromTerminal)
{
    // Once its shell has ended, the job is this process's child, which sees it end.
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        throw std::runtime_error("cannot adopt what a shell leaves");
    m_iShell = forkpty(&m_iTerminal, nullptr, nullptr, nullptr);
    if (m_iShell == 0) {
        execlp("bash", "bash", "--norc", "--noprofile", "-i", nullptr);
        // Reached only when bash could not be started. _exit keeps this copy of the test program
        // from running the exit handlers.
        _exit(127);
    }
    if (m_iShell < 0)
        throw std::runtime_error("cannot open a terminal");

    // Its output goes to files, so that it is kept after the terminal has closed; the shell notes how the job ended.
    std::string line;
    for (const std::string& word : command)
        line += ShellQuoted(word) + ' ';
    line += Format(">%s 2>%s; echo $? >%s\n", ShellQuoted(m_folder.Path("output")).c_str(),
                   ShellQuoted(m_folder.Path("errors")).c_str(), ShellQuoted(m_folder.Path("status")).c_str());
    // The job is the shell's only child.
    const std::string children = Format("/proc/%d/task/%d/children", m_iShell, m_iShell);
    // The terminal holds the line until the shell reads it. The id is known once the shell has a
    // child.
    if (write(m_iTerminal, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
        !WaitUntil([&] { return (m_iId = ParseInt(ReadFileText(children).value_or(""))) > 0; })) {
        CloseTerminal(); // no destructor follows a constructor that throws
        throw std::runtime_error("the shell in the terminal started no " + command[0]);
    }
}

CProcess::~CProcess()
{
    // The kill comes first, or Wait could last its full time for a program that does not end by
    // itself. The terminal stays open until the job is gone.
    Signal(SIGKILL);
    Wait();
    CloseTerminal();
}

bool CProcess::IsRunning()
{
    // Once the process has been reaped, waitpid cannot report it again and its id may go to
    // another process, so the first result is kept.
    if (m_exitCode)
        return false;
    if (int status = 0; waitpid(m_iId, &status, WNOHANG) == m_iId)
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    else if (m_iShell > 0) { // the job of a shell that lives on, and sees it end
        // The shell creates the file before echo fills it, so only a text with its newline counts.
        if (const std::string noted = ReadFileText(m_folder.Path("status")).value_or(""); noted.ends_with('\n'))
            m_exitCode = ParseInt(noted);
    }
    return !m_exitCode;
}

void CProcess::CloseTerminal()
{
    if (m_iTerminal < 0)
        return;
    // Closing this end hangs up the terminal, on which the shell normally ends; one that stays is
    // killed. The exchange makes a second call do nothing.
    close(std::exchange(m_iTerminal, -1));
    if (!WaitUntil([&] { return waitpid(m_iShell, nullptr, WNOHANG) == m_iShell; })) {
        kill(m_iShell, SIGKILL);
        waitpid(m_iShell, nullptr, 0);
    }
}

void CProcess::Signal(int signal)
{
    // Asking first keeps the signal from an id that has already been reaped.
    if (IsRunning())
        kill(m_iId, signal);
}

std::optional<int> CProcess::Wait()
{
    // Nothing means that the time ran out and the process still runs.
    return WaitUntil([&] { return !IsRunning(); }) ? m_exitCode : std::nullopt;
}

std::string CProcess::Output() const
{
    return ReadFileText(m_folder.Path("output")).value_or("");
}

std::string CProcess::Errors() const
{
    return ReadFileText(m_folder.Path("errors")).value_or("");
}

double CProcess::CpuSeconds() const
{
    clockid_t clock{};
    timespec used{};
    // When the process has no clock any more, the time stays at zero.
    if (clock_getcpuclockid(m_iId, &clock) == 0)
        clock_gettime(clock, &used);
    return used.tv_sec + used.tv_nsec * 1e-9;
}

double CProcess::ResidentMegabytes() const
{
    const auto pages = Split(ReadFileText(Format("/proc/%d/statm", m_iId)).value_or("0 0"), ' ');
    // The second field counts resident pages: 25600 pages of 4096 bytes are 100 megabytes. A
    // process that is gone gives 0.
    return ParseInt(pages.at(1)) * static_cast<double>(getpagesize()) / (1 << 20);
}

std::map<std::string, double> CProcess::ThreadCpuSeconds() const
{
    // After the name, which may hold spaces and brackets, the user and system times are the 12th and 13th fields.
    constexpr size_t kUserTime = 11;
    std::map<std::string, double> seconds;
    std::error_code error;
    // With the error code, a process that has gone gives an empty result instead of an exception
    // here.
    for (const auto& task : std::filesystem::directory_iterator(Format("/proc/%d/task", m_iId), error)) {
        const std::string stat = ReadFileText(task.path() / "stat").value_or("");
        // The last closing bracket ends the name, as the name may contain one itself.
        const size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue; // it has just ended
        const auto fields = Split(stat.substr(close + 2), ' ');
        if (fields.size() <= kUserTime + 1)
            continue;
        const bool isMain = task.path().filename() == std::to_string(m_iId);
        // Threads of the same name are added up. The times are in clock ticks: 250 ticks at 100 a
        // second are 2.5 seconds.
        seconds[isMain ? "main" : stat.substr(open + 1, close - open - 1)] +=
            static_cast<double>(ParseInt(fields[kUserTime]) + ParseInt(fields[kUserTime + 1])) / sysconf(_SC_CLK_TCK);
    }
    return seconds;
}

std::optional<std::string> RunCommand(const Command& command)
{
    CProcess process(command);
    // A program that fails or does not end in time gives nothing; in the second case the
    // destructor kills it.
    return process.Wait() == 0 ? std::optional(process.Output()) : std::nullopt;
}

std::vector<int> DesktopProcesses(const std::string& program)
{
    // Entries in environ end with a zero byte. Including it keeps desktop "1" from matching "10".
    // The variable must be set in this process.
    const std::string member = std::string("VV_PRIVATE_DESKTOP=") + std::getenv("VV_PRIVATE_DESKTOP") + '\0';
    std::vector<int> found;
    for (const std::string& folder : ListFolders("/proc")) {
        const int id = ParseInt(FileNameOf(folder));
        const std::string command = ReadFileText(folder + "/cmdline").value_or("");
        // A positive id leaves only the folders of processes. The arguments are separated by zero
        // bytes, so the first one is the program's path, of which the name is compared.
        if (id > 0 && FileNameOf(command.substr(0, command.find('\0'))) == program &&
            ReadFileText(folder + "/environ").value_or("").find(member) != std::string::npos)
            found.push_back(id);
    }
    return found;
}

CStoppedProgram::CStoppedProgram(const std::string& program) : m_ids(DesktopProcesses(program))
{
    // No destructor runs after this throw, and none is needed, as nothing has been stopped yet.
    if (m_ids.empty())
        throw std::runtime_error(program + " does not run on this desktop");
    for (const int id : m_ids)
        kill(id, SIGSTOP);
}

CStoppedProgram::~CStoppedProgram()
{
    // Resumes the processes noted at the start rather than searching again, so exactly those that
    // were stopped go on.
    for (const int id : m_ids)
        kill(id, SIGCONT);
}
