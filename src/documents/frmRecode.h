#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <functional>

class QLabel;
class QProgressBar;

// What the recoding window converts: `length` characters, piece by piece.
struct RecodeJob
{
    qsizetype length = 0;
    // Converts the characters [start, start + count).
    std::function<void(qsizetype start, qsizetype count)> convertPiece;
};

// The small modal window that runs a conversion between the code pages of the
// recoding exchange (recodeExchange()) and shows its progress. RecodeText and
// RecodeBytes show it; the job runs in one go as soon as the window is up,
// and the window closes itself when it is done, with recode_ok set.
class frmRecode : public QDialog
{
    Q_OBJECT

public:
    explicit frmRecode(RecodeJob job, QWidget *parent = nullptr);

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

    RecodeJob m_job;
    QElapsedTimer m_sinceDrawn; // since the bar and its label were last drawn
    bool m_started = false;
};
