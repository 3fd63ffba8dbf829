// Other programs, started by a test.
#pragma once

#include "support/Sandbox.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

using Command = std::vector<std::string>;

/// How a user starts a program from a terminal window: as the foreground job of an interactive shell in a terminal of
/// its own.
struct FromTerminal {};

/// A running program whose output is kept. The destructor kills it.
class CProcess {
public:
    explicit CProcess(const Command& command);
    CProcess(const Command& command, FromTerminal);
    ~CProcess();

    int Id() const { return m_iId; }
    bool IsRunning();
    void Signal(int signal);
    /// The exit code, or 128 plus the signal that ended it; nothing when it does not end in time.
    std::optional<int> Wait();
    /// As closing the terminal window does: the shell and its job get their hang-ups, and the shell ends.
    void CloseTerminal();

    /// What it has written so far.
    std::string Output() const;
    std::string Errors() const;

    /// What it has used so far: processor time over all threads, and resident memory.
    double CpuSeconds() const;
    double ResidentMegabytes() const;
    /// The processor time of the threads that run now, added up by their names; the first thread is "main".
    std::map<std::string, double> ThreadCpuSeconds() const;

private:
    CTempFolder m_folder;
    int m_iId = 0;
    std::optional<int> m_exitCode;
    int m_iShell = 0;     ///< from a terminal: the shell, which sees the job's end while it lives
    int m_iTerminal = -1; ///< its side of the terminal, as a terminal window holds it
};

/// Runs a program to its end. Its standard output, or nothing when it fails.
std::optional<std::string> RunCommand(const Command& command);

/// The processes of this private desktop whose program has this file name.
std::vector<int> DesktopProcesses(const std::string& program);

/// Stops this desktop's processes of a program, as a server that hangs is stopped: whoever talks to it stays connected
/// and gets no answer. They go on when this is destroyed.
class CStoppedProgram {
public:
    explicit CStoppedProgram(const std::string& program);
    CStoppedProgram(const CStoppedProgram&) = delete;
    ~CStoppedProgram();

private:
    std::vector<int> m_ids;
};
