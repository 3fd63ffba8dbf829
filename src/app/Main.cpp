#include "app/CommandLine.h"
#include "app/PluginApp.h"
#include "scene/RegisterClasses.h"

#include <malloc.h>

int main(int argc, char** argv)
{
    // The threads of pipelines, cameras and calls come and go. Were each handed an arena of its own, the freed memory
    // that those arenas keep would make the program 40 MB larger after a quarter of an hour of calls, and growing.
    mallopt(M_ARENA_MAX, 2);
    RegisterAllClasses();
    CPluginApp(JoinCommandLine({argv + 1, argv + argc})).InitInstance();
}
