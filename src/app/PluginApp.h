#pragma once

#include "platform/instance/SingleInstance.h"

/// The application: the first instance runs the main dialog, a later one hands its command line to the first.
class CPluginApp {
public:
    explicit CPluginApp(std::string commandLine);

    /// Returns when the program is to end.
    void InitInstance();

private:
    void RunMainDialog(CSingleInstance& instance);

    std::string m_strCmdLine;
};
