#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The small modal window that converts the text of the recoding exchange
// (recodeExchange()) and shows its progress. RecodeText shows it; the job runs
// as soon as the window is up, and the window closes itself when it is done.
class frmRecode : public QDialog
{
    Q_OBJECT

public:
    explicit frmRecode(QWidget *parent = nullptr);

    QLabel *lblCode1;
    QLabel *lblCode1Name;
    QLabel *lblCode2;
    QLabel *lblCode2Name;
    QLabel *lblSize;
    QLabel *lblSizeValue;
    QLabel *lblComplete;
    QLabel *lblCompleteValue;
    QProgressBar *prgComplete;

public slots:
    // The whole job: captions, conversion with progress, result, close.
    void Form_Activate();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void ShowProgress(int percent);

    bool m_started = false;
};
