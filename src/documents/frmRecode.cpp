#include "documents/frmRecode.h"

#include "core/DataTables.h"
#include "documents/Recoding.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// The text is converted in about this many pieces; after each the bar and its
// label show the whole percentage when it has changed.
constexpr qsizetype kProgressSteps = 100;
// They are drawn at once at most this often (a display frame), and at the
// end: drawing more often would not reach the screen, and would cost more
// than the conversion of a long text itself.
constexpr qint64 kFrameMilliseconds = 16;

// position * 100 / length, rounded to the nearest whole number.
int Percent(qsizetype position, qsizetype length)
{
    return int((qint64(position) * 200 + length) / (qint64(length) * 2));
}

} // namespace

frmRecode::frmRecode(RecodeJob job, QWidget *parent)
    : QDialog(parent)
    , lblCode1(new QLabel(QStringLiteral("Исходная кодировка: "), this))
    , lblCode1Name(new QLabel(QStringLiteral("Не определена"), this))
    , lblCode2(new QLabel(QStringLiteral("Новая кодировка: "), this))
    , lblCode2Name(new QLabel(QStringLiteral("Не определена"), this))
    , lblSize(new QLabel(QStringLiteral("Объем текста: "), this))
    , lblSizeValue(new QLabel(QStringLiteral("Не известен"), this))
    , lblComplete(new QLabel(QStringLiteral("Выполнено: "), this))
    , lblCompleteValue(new QLabel(this))
    , prgComplete(new QProgressBar(this))
    , m_job(std::move(job))
{
    setWindowTitle(QStringLiteral("Идет перекодировка..."));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *grid = new QGridLayout(this);
    QLabel *const rows[][2] = {{lblCode1, lblCode1Name},
                               {lblCode2, lblCode2Name},
                               {lblSize, lblSizeValue},
                               {lblComplete, lblCompleteValue}};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(rows[row][0], row, 0);
        grid->addWidget(rows[row][1], row, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->addWidget(prgComplete, 4, 0, 1, 2);
    prgComplete->setTextVisible(false);
    setMinimumWidth(360);
}

void frmRecode::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(0, this, &frmRecode::Form_Activate);
}

// The job cannot be broken off: Escape and the close box wait for its end.
void frmRecode::reject()
{
}

void frmRecode::Form_Activate()
{
    QCoreApplication::processEvents(); // let the window be drawn once

    RecodeExchange &exchange = recodeExchange();
    const int from = exchange.recode_from;
    const int to = exchange.recode_to;
    const QVector<CodePageEntry> &pages = programTables().CodePages;
    if (!m_job.convertPiece || from < 1 || to < 1 || from >= pages.size() || to >= pages.size()) {
        accept(); // nothing to convert: the caller keeps its text
        return;
    }

    const qsizetype length = m_job.length;
    lblCode1Name->setText(pages.at(from).name);
    lblCode2Name->setText(pages.at(to).name);
    lblSizeValue->setText(QString::number(length) + QStringLiteral(" байт"));
    prgComplete->setRange(0, 100);
    prgComplete->setValue(0);
    lblCompleteValue->setText(QStringLiteral("0%"));
    for (QWidget *shown : std::initializer_list<QWidget *>{lblCode1Name, lblCode2Name, lblSizeValue,
                                                          lblCompleteValue, prgComplete})
        shown->repaint();
    m_sinceDrawn.start();

    // The bar draws itself at once on every value; it is drawn here instead.
    prgComplete->setUpdatesEnabled(false);
    const qsizetype step = std::max<qsizetype>(1, length / kProgressSteps);
    for (qsizetype done = 0; done < length;) {
        const qsizetype count = std::min(step, length - done);
        m_job.convertPiece(done, count);
        done += count;
        ShowProgress(Percent(done, length));
    }
    prgComplete->setUpdatesEnabled(true);

    exchange.recode_ok = true;
    accept();
}

void frmRecode::ShowProgress(int percent)
{
    if (prgComplete->value() == percent)
        return;
    prgComplete->setValue(percent);
    lblCompleteValue->setText(QString::number(percent) + QLatin1Char('%'));
    if (percent < 100 && m_sinceDrawn.elapsed() < kFrameMilliseconds)
        return;
    prgComplete->setUpdatesEnabled(true);
    prgComplete->repaint();
    prgComplete->setUpdatesEnabled(false);
    lblCompleteValue->repaint();
    m_sinceDrawn.start();
}
