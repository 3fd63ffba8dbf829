#include "platform/base/ThreadName.h"

#include <pthread.h>
#include <string>

void NameThisThread(const char* name)
{
    constexpr size_t kLongest = 15;
    pthread_setname_np(pthread_self(), std::string(name).substr(0, kLongest).c_str());
}
