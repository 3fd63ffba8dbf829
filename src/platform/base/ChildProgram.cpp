#include "platform/base/ChildProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

void Append(std::vector<char*>& words, const std::vector<std::string>& strings)
{
    for (const std::string& text : strings)
        words.push_back(const_cast<char*>(text.c_str()));
}

} // namespace

bool StartChildProgram(const std::string& path, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment)
{
    std::vector<char*> words{const_cast<char*>(path.c_str())};
    Append(words, arguments);
    words.push_back(nullptr);
    // Ours come first, so that they are the ones found where this program has a variable of the same name.
    std::vector<char*> variables;
    Append(variables, environment);
    for (char** variable = environ; *variable; ++variable)
        variables.push_back(*variable);
    variables.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int error = posix_spawnp(&child, path.c_str(), nullptr, &attributes, words.data(), variables.data());
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return false;

    std::thread([child] { waitpid(child, nullptr, 0); }).detach(); // so that it leaves no zombie
    return true;
}
