// The objects that `CSkype` hands out. Each is a small value that asks the client on every call,
// and must not outlive the `CSkype` it came from. Without an answer a text is empty and a status
// is `Unknown`.
#pragma once

#include "components/skype/SkypeProtocol.h"

#include <string>
#include <vector>

class CSkype;

class CSkypeCallDriver {
public:
    CSkypeCallDriver(CSkype& skype, int id);

    int GetCallId() const { return m_iId; }
    CallStatus GetCallState() const;
    VideoStatus GetVideoState() const;
    VideoSendStatus GetVideoState2() const;

    /// The video state is known and not `None`.
    bool HasVideo() const;

    void StartCallVideo() const;
    void StopCallVideo() const;

private:
    std::string GetSubject(std::string_view word) const;

    CSkype* m_pSkype;
    int m_iId;
};

class CSkypeCallsDriver {
public:
    explicit CSkypeCallsDriver(std::vector<CSkypeCallDriver> calls);

    int GetCount() const { return static_cast<int>(m_calls.size()); }

    /// `index` runs from 1 to `GetCount`.
    CSkypeCallDriver GetItem(int index) const { return m_calls.at(index - 1); }

private:
    std::vector<CSkypeCallDriver> m_calls;
};

class CSkypeUserDriver {
public:
    CSkypeUserDriver(CSkype& skype, std::string handle);

    std::string GetDisplayName() const { return GetProperty("DISPLAYNAME"); }
    std::string GetFullName() const { return GetProperty("FULLNAME"); }
    const std::string& GetHandle() const { return m_strHandle; }

private:
    std::string GetProperty(const std::string& name) const;

    CSkype* m_pSkype;
    std::string m_strHandle;
};

class CSkypeSettingsDriver {
public:
    explicit CSkypeSettingsDriver(CSkype& skype);

    std::string GetVideoInDevice() const;

    /// An empty name chooses the client's default device.
    void SetVideoInDevice(const std::string& name) const;

private:
    CSkype* m_pSkype;
};

class CSkypeClientDriver {
public:
    explicit CSkypeClientDriver(CSkype& skype);

    bool IsClientRunning() const;

    /// Starts the program given to `CSkype::SetClientPath`, and tells it this program's id in `kClientParentVariable`.
    void LaunchClient(bool minimized, bool noSplash) const;

    void ShowCallWindow() const;

private:
    CSkype* m_pSkype;
};

/// Names the program that started a client, so that a client which ends with it need not guess who that was.
inline constexpr const char* kClientParentVariable = "VV4SKYPE_PARENT";

/// The class of the client's main window.
inline constexpr const char* kSkypeWindowClass = "tSkMainForm.UnicodeClass";
