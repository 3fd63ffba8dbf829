// vv4skype-standin takes the place of a Skype client where none is installed.

#include "components/skype/SkypeDrivers.h"
#include "platform/base/Text.h"
#include "standin/ApiService.h"
#include "standin/FarEndPicture.h"
#include "standin/FarEndSound.h"
#include "standin/StandInWindow.h"

#include <QApplication>

#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

std::string GetLoginName()
{
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_name : "user";
}

/// Has this program end when the one that started it ends; false where that one has ended already, and this one is
/// somebody else's child. A parent that does not say who it is is taken to be the one that started it.
bool EndWithParent()
{
    const char* named = std::getenv(kClientParentVariable);
    const pid_t parent = named && ParseInt(named) > 0 ? ParseInt(named) : getppid();
    return prctl(PR_SET_PDEATHSIG, SIGTERM) == 0 && getppid() == parent;
}

} // namespace

int main(int argc, char** argv)
{
    if (!EndWithParent())
        return 0;
    QApplication::setApplicationName(kSkypeWindowClass); // becomes the class of the window
    QApplication application(argc, argv);

    const std::string userHandle = GetLoginName();
    CStandInClient client(userHandle);
    CStandInWindow window(client, QString::fromStdString(userHandle));
    CApiService service([&](const std::string& command) { return client.Answer(command); });
    if (!service.ClaimName()) {
        qCritical("There is no session bus, or a client is already running on it.");
        return 1;
    }

    CFarEndSound sound;
    CFarEndPicture picture([&](const QImage& image) { window.ShowPicture(image); });
    client.m_onNotification = [&](const std::string& text) { service.Notify(text); };
    client.m_onFocus = [&] { window.BringToFront(); };
    client.m_onStateChanged = [&](const CStandInClient::State& state) {
        sound.SetPort(state.inputPort);
        picture.SetDevice(state.sendsVideo ? std::optional(state.videoDevice) : std::nullopt);
        window.ShowState(state);
    };

    if (QApplication::arguments().contains("--minimized"))
        window.showMinimized();
    else
        window.show();
    return QApplication::exec();
}
