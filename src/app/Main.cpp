#include "app/CommandLine.h"
#include "app/PluginApp.h"

int main(int argc, char** argv)
{
    CPluginApp(JoinCommandLine({argv + 1, argv + argc})).InitInstance();
}
