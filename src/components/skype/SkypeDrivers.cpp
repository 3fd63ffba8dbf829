/*
 * Gives calls, users, settings and the client program small objects that build the command texts.
 * They hold a pointer to the CSkype, which must outlive them, and at most an id or a handle, so
 * copies are cheap and nothing in them goes stale. Properties are read through Get and may come
 * from its cache; changes go through Ask, which empties the cache and waits for the reply.
 */
#include "components/skype/SkypeDrivers.h"

#include "components/skype/Skype.h"
#include "platform/base/ChildProgram.h"
#include "platform/base/Text.h"

#include <unistd.h>

CSkypeCallDriver::CSkypeCallDriver(CSkype& skype, int id) : m_pSkype(&skype), m_iId(id) {}

std::string CSkypeCallDriver::GetSubject(std::string_view word) const
{
    // For call 42 and STATUS this is "CALL 42 STATUS", to which Get puts "GET " in front and the
    // methods that change something "ALTER ".
    return "CALL " + std::to_string(m_iId) + " " + std::string(word);
}

CallStatus CSkypeCallDriver::GetCallState() const
{
    return ParseCallStatus(m_pSkype->Get(GetSubject("STATUS")));
}

VideoStatus CSkypeCallDriver::GetVideoState() const
{
    return ParseVideoStatus(m_pSkype->Get(GetSubject("VIDEO_STATUS")));
}

VideoSendStatus CSkypeCallDriver::GetVideoState2() const
{
    return ParseVideoSendStatus(m_pSkype->Get(GetSubject("VIDEO_SEND_STATUS")));
}

bool CSkypeCallDriver::HasVideo() const
{
    const VideoStatus status = GetVideoState();
    // Unknown counts as no video, so a status that could not be read does not pass for a picture.
    return status != VideoStatus::None && status != VideoStatus::Unknown;
}

void CSkypeCallDriver::StartCallVideo() const
{
    m_pSkype->Ask("ALTER " + GetSubject("START_VIDEO_SEND"));
}

void CSkypeCallDriver::StopCallVideo() const
{
    m_pSkype->Ask("ALTER " + GetSubject("STOP_VIDEO_SEND"));
}

CSkypeCallsDriver::CSkypeCallsDriver(std::vector<CSkypeCallDriver> calls) : m_calls(std::move(calls)) {}

CSkypeUserDriver::CSkypeUserDriver(CSkype& skype, std::string handle) : m_pSkype(&skype), m_strHandle(std::move(handle))
{
}

std::string CSkypeUserDriver::GetProperty(const std::string& name) const
{
    // The handle becomes part of the command text, so an invalid one gives an empty value and
    // nothing is asked.
    return IsValidHandle(m_strHandle) ? m_pSkype->Get("USER " + m_strHandle + " " + name) : "";
}

CSkypeSettingsDriver::CSkypeSettingsDriver(CSkype& skype) : m_pSkype(&skype) {}

std::string CSkypeSettingsDriver::GetVideoInDevice() const
{
    return m_pSkype->Get("VIDEO_IN");
}

void CSkypeSettingsDriver::SetVideoInDevice(const std::string& name) const
{
    m_pSkype->Ask(name.empty() ? "SET VIDEO_IN" : "SET VIDEO_IN " + name);
}

CSkypeClientDriver::CSkypeClientDriver(CSkype& skype) : m_pSkype(&skype) {}

bool CSkypeClientDriver::IsClientRunning() const
{
    return m_pSkype->IsClientOnBus();
}

void CSkypeClientDriver::LaunchClient(bool minimized, bool noSplash) const
{
    std::vector<std::string> arguments;
    if (minimized)
        arguments.push_back("--minimized");
    if (noSplash)
        arguments.push_back("--nosplash");
    StartChildProgram(m_pSkype->m_strClientPath, arguments, {Format("%s=%d", kClientParentVariable, getpid())});
}

void CSkypeClientDriver::ShowCallWindow() const
{
    m_pSkype->Ask("FOCUS");
}
