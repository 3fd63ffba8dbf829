#include "standin/StandInWindow.h"

#include <QBoxLayout>
#include <QScreen>

namespace {

constexpr QSize kPictureSize(320, 240);

} // namespace

CStandInWindow::CStandInWindow(CStandInClient& client, const QString& userHandle)
{
    setWindowTitle("Stand-in client - " + userHandle);

    m_picture.setObjectName("picture");
    m_picture.setFixedSize(kPictureSize);
    m_picture.setAlignment(Qt::AlignCenter);
    m_picture.setWordWrap(true);
    m_picture.setStyleSheet("background: #20242b; color: #c5cad3");

    m_button.setObjectName("call");
    connect(&m_button, &QPushButton::clicked, &client, [&client] {
        if (client.GetState().inCall)
            client.HangUp();
        else
            client.PlaceCall();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(&m_picture);
    layout->addWidget(&m_button);
    ShowState(client.GetState());

    // The main window opens in the middle of the screen, and would cover this one there.
    const QRect desktop = screen()->availableGeometry();
    move(desktop.left() + desktop.width() / 12, desktop.center().y() - sizeHint().height() / 2);
}

void CStandInWindow::ShowState(const CStandInClient::State& state)
{
    m_button.setText(state.inCall ? "Hang up" : "Call");
    if (!state.inCall)
        m_picture.setText("This client calls nobody.\nPlace a call to see what the far end would.");
    else if (!state.sendsVideo || m_picture.pixmap().isNull())
        m_picture.setText("No picture");
}

void CStandInWindow::ShowPicture(const QImage& picture)
{
    m_picture.setPixmap(
        QPixmap::fromImage(picture.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void CStandInWindow::BringToFront()
{
    showNormal();
    raise();
    activateWindow();
}
