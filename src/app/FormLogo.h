#pragma once

#include <QWidget>

// The start-up splash: a borderless blue window with the program's picture, shown while the
// connections open and destroyed once the business connection is established.
class TFormLogo : public QWidget
{
    Q_OBJECT

public:
    explicit TFormLogo(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
