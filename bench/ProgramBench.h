// A benchmark of the whole program, written as a test of it: its TestBody measures into m_report.
#pragma once

#include "Bench.h"
#include "support/ProgramTest.h"

class CProgramBench : public CProgramTest {
public:
    /// Measures, then quits the program, which must end well.
    int ExitCode()
    {
        TestBody();
        return Quit() == 0 ? m_report.ExitCode() : 1;
    }

protected:
    void TestBody() override = 0;

    CReport m_report;
};
