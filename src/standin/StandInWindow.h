// The stand-in's one window: what the far end sees, and a button to call and to hang up.
#pragma once

#include "standin/StandInClient.h"

#include <QLabel>
#include <QPushButton>

class CStandInWindow : public QWidget {
public:
    CStandInWindow(CStandInClient& client, const QString& userHandle);

    void ShowState(const CStandInClient::State& state);

    /// Shows what the far end sees, until the call stops sending video.
    void ShowPicture(const QImage& picture);

    void BringToFront();

private:
    QLabel m_picture;
    QPushButton m_button;
};
