// A web call in a browser: the page opens the camera and the microphone that the stand-in offers, and measures them.
#include "platform/base/Text.h"
#include "support/HttpServer.h"
#include "support/ProgramTest.h"
#include "support/Sound.h"

#include <cmath>
#include <csignal>
#include <map>
#include <numbers>
#include <unistd.h>

namespace {

/// Opens "ZQVirCam" and "ZQVirAudio" as a call page would, and reports once a second what it gets of them: the frame
/// rate and size, and the sound's level (RMS, full scale 1) and pitch. A failure is reported as "error", and a device
/// that the browser has not found yet is waited for.
constexpr const char* kPage = R"(<!doctype html>
<video autoplay muted></video>
<script>
const media = navigator.mediaDevices;
const report = fields => fetch("/report?" + new URLSearchParams(fields));

// The browser may find a device some time after the page asks for it, and then tells of the change.
async function open() {
    for (;;) {
        try {
            return await openOnce();
        } catch (error) {
            if (error.name != "NotFoundError")
                throw error;
            report({waiting: error.name + ": " + error.message});
            await new Promise(resolve => { media.ondevicechange = resolve; setTimeout(resolve, 1000); });
        }
    }
}

async function openOnce() {
    // Devices have their names only once the page may use them.
    for (const track of (await media.getUserMedia({video: true, audio: true})).getTracks())
        track.stop();
    const devices = await media.enumerateDevices();
    const find = (kind, name) => {
        const device = devices.find(device => device.kind == kind && device.label.includes(name));
        if (!device)
            throw new DOMException(name + " is not among the devices", "NotFoundError");
        return device.deviceId;
    };
    return media.getUserMedia({
        video: {deviceId: {exact: find("videoinput", "ZQVirCam")}},
        audio: {deviceId: {exact: find("audioinput", "ZQVirAudio")}, echoCancellation: false,
                noiseSuppression: false, autoGainControl: false}});
}

open().then(stream => {
    const video = document.querySelector("video");
    video.srcObject = stream;
    let frames = 0;
    const count = (now, frame) => { frames = frame.presentedFrames; video.requestVideoFrameCallback(count); };
    video.requestVideoFrameCallback(count);

    const context = new AudioContext();
    const analyser = context.createAnalyser();
    context.createMediaStreamSource(stream).connect(analyser);
    const samples = new Float32Array(analyser.fftSize), spectrum = new Float32Array(analyser.frequencyBinCount);
    let last = {frames: 0, time: performance.now()};
    setInterval(() => {
        analyser.getFloatTimeDomainData(samples);
        analyser.getFloatFrequencyData(spectrum);
        const now = performance.now();
        report({rate: (frames - last.frames) * 1000 / (now - last.time), size: video.videoWidth + "x" + video.videoHeight,
                level: Math.sqrt(samples.reduce((sum, x) => sum + x * x, 0) / samples.length),
                pitch: spectrum.indexOf(Math.max(...spectrum)) * context.sampleRate / analyser.fftSize});
        last = {frames: frames, time: now};
    }, 1000);
}, error => report({error: error.name + ": " + error.message}));
</script>)";

constexpr double kPitch = 440;
/// How much of what the browser printed a failure shows.
constexpr std::size_t kBrowserLines = 15;
/// What the far end hears of the microphone until a slider is moved, as in CallModeTest, as the page measures it.
constexpr double kCallLevel = 16000 * 0.5 * 0.75 / 32768 / std::numbers::sqrt2;

/// A report of the page, as its "name=value" fields.
using Report = std::map<std::string, std::string>;

double Number(const Report& report, const std::string& name)
{
    return report.contains(name) ? std::strtod(report.at(name).c_str(), nullptr) : NAN;
}

bool IsSilent(const Report& report)
{
    return Number(report, "level") < 1e-3;
}

class BrowserTest : public CProgramTest {
protected:
    void SetUp() override
    {
        CProgramTest::SetUp();
        // The desktop portal asks the user once whether programs may use the cameras, which nobody here can answer.
        ASSERT_TRUE(RunCommand({"gdbus", "call", "--session", "--dest", "org.freedesktop.impl.portal.PermissionStore",
                                "--object-path", "/org/freedesktop/impl/portal/PermissionStore", "--method",
                                "org.freedesktop.impl.portal.PermissionStore.SetPermission", "devices", "true",
                                "camera", "", "['yes']"}));
    }

    void TearDown() override
    {
        if (m_browser) {
            m_browser->Signal(SIGTERM);
            m_browser->Wait();
        }
        CProgramTest::TearDown();
    }

    void OpenPage()
    {
        // The fake prompt answers Chromium's own question for the page, and sound may play without a click.
        Command browser = {"chromium",
                           "--enable-features=WebRtcPipeWireCamera",
                           "--use-fake-ui-for-media-stream",
                           "--autoplay-policy=no-user-gesture-required",
                           "--no-first-run",
                           "--user-data-dir=" + m_profile.Path(),
                           m_server.Address()};
        // As root Chromium starts only without its sandbox, which would guard nothing here: the page is our own.
        if (geteuid() == 0)
            browser.insert(browser.begin() + 1, "--no-sandbox");
        m_browser.emplace(std::move(browser));
    }

    /// Waits until the page reports what `wanted` accepts; false at once when it reports an error or the browser ends.
    bool WaitForReport(const std::function<bool(const Report&)>& wanted)
    {
        const auto ends = [&] {
            return LastReport().contains("error") || !m_browser->IsRunning() || wanted(LastReport());
        };
        return WaitUntil(ends) && !LastReport().contains("error") && wanted(LastReport());
    }

    Report LastReport() const
    {
        Report fields;
        const std::vector<std::string> requests = m_server.Requests();
        for (auto request = requests.rbegin(); request != requests.rend() && fields.empty(); ++request) {
            const std::string target = Split(*request, ' ').at(1);
            if (target.starts_with("/report?"))
                for (const std::string& field : Split(target.substr(8), '&'))
                    fields.emplace(field.substr(0, field.find('=')), field.substr(field.find('=') + 1));
        }
        return fields;
    }

    std::string Described()
    {
        std::string text = "the page's last report:";
        for (const auto& [name, value] : LastReport())
            text += " " + name + "=" + value;
        // A browser that fails, or never gets as far as the page, says why itself.
        const std::vector<std::string> lines = Split(m_browser->Errors(), '\n');
        text += m_browser->IsRunning() ? "\nwhat the browser said last:" : "\nthe browser ended, and said last:";
        for (auto line = lines.size() > kBrowserLines ? lines.end() - kBrowserLines : lines.begin();
             line != lines.end(); ++line)
            text += "\n" + *line;
        return text;
    }

    const CHttpServer m_server{[](const std::string& target) { return CHttpServer::Page(target == "/" ? kPage : ""); }};
    const CTempFolder m_profile;
    std::optional<CProcess> m_browser;
};

} // namespace

TEST_F(BrowserTest, APageGetsTheAvatarAtTheOutputRateAndTheCallsSoundOnlyInACall)
{
    const CMicrophoneSound tone(Tone(kPitch, 16000, 200, 48000), 48000);
    StartAttached();
    OpenPage();
    ASSERT_TRUE(WaitForReport([](const auto& report) {
        return report.contains("size") && report.at("size") == "320x240" && std::abs(Number(report, "rate") - 20) < 2 &&
               IsSilent(report);
    })) << Described();

    const int call = PlaceCall();
    EXPECT_TRUE(WaitForReport([](const auto& report) {
        return std::abs(Number(report, "level") / kCallLevel - 1) < 0.05 &&
               std::abs(Number(report, "pitch") - kPitch) < 30;
    })) << Described();

    EndCall(call);
    EXPECT_TRUE(WaitForReport(IsSilent)) << Described();
}
