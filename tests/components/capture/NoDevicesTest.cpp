#include "components/capture/CaptureDeviceEnum.h"

#include <gtest/gtest.h>

TEST(CaptureDeviceEnum, FindsNothingWithoutTheServers)
{
    const CCaptureDeviceEnum devices;
    std::string name = "kept";
    EXPECT_FALSE(devices.HasVideoDevice("Test Camera"));
    EXPECT_FALSE(devices.BindCaptureFilter("Test Camera"));
    EXPECT_FALSE(devices.FindRealMicrophone(name));
    EXPECT_EQ(devices.FindWaveInDevice(""), -1);
    EXPECT_EQ(name, "kept");
}
