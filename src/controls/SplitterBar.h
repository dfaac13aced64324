#pragma once

#include <QWidget>

// A thin bar that the user drags with the left mouse button (
// picSpl* picture boxes). While the mouse is over it or captured by it, it
// raises MouseMove with Button (1 left, 2 right, 4 middle, or-ed), Shift (1
// Shift, 2 Ctrl, 4 Alt) and X, Y in twips in the bar's own coordinates, and
// MouseUp on release.
class SplitterBar : public QWidget
{
    Q_OBJECT

public:
    explicit SplitterBar(Qt::Orientation orientation, QWidget *parent = nullptr);

signals:
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
