#include "app/CommandLine.h"
#include "app/PluginApp.h"
#include "scene/RegisterClasses.h"

int main(int argc, char** argv)
{
    RegisterAllClasses();
    CPluginApp(JoinCommandLine({argv + 1, argv + argc})).InitInstance();
}
