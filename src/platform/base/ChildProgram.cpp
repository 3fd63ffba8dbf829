#include "platform/base/ChildProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

bool StartChildProgram(const std::string& path, const std::vector<std::string>& arguments)
{
    std::vector<char*> words{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments)
        words.push_back(const_cast<char*>(argument.c_str()));
    words.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int error = posix_spawnp(&child, path.c_str(), nullptr, &attributes, words.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return false;

    std::thread([child] { waitpid(child, nullptr, 0); }).detach(); // so that it leaves no zombie
    return true;
}
