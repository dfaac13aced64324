#include "platform/SystemDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QAbstractProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

using Filters = QList<SystemDialogs::FileFilter>;

const Filters kFilters = {{"HTML файлы", "*.htm;*.html"}, {"Все файлы", "*.*"}, {"", "*.txt"}};

// Runs `act` on the file dialog as soon as it is shown.
void whenDialogShows(std::function<void(QFileDialog *)> act)
{
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(dialog);
        if (dialog->isVisible()) // a failed check must not leave it open
            dialog->reject();
    });
}

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestSystemDialogs : public QObject
{
    Q_OBJECT

private:
    QList<SystemDialogs::Request> asked;

    void answerWith(const SystemDialogs::Answer &answer)
    {
        SystemDialogs::installTestHook([this, answer](const SystemDialogs::Request &request) {
            asked << request;
            return answer;
        });
    }

private slots:
    void init() { asked.clear(); }
    void cleanup() { SystemDialogs::removeTestHook(); }

    void hookAnswersOpen()
    {
        answerWith({true, {"/w/a.htm", "/w/b.htm"}, 2});
        int index = 1;
        QCOMPARE(SystemDialogs::openFiles(nullptr, "Открыть", "/w/", kFilters, index),
                 QStringList({"/w/a.htm", "/w/b.htm"}));
        QCOMPARE(index, 2);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].kind, SystemDialogs::Request::Kind::Open);
        QCOMPARE(asked[0].title, QStringLiteral("Открыть"));
        QCOMPARE(asked[0].folder, QStringLiteral("/w/"));
        QCOMPARE(asked[0].filters.size(), 3);
        QCOMPARE(asked[0].filters[0].patterns, QStringLiteral("*.htm;*.html"));
        QCOMPARE(asked[0].filterIndex, 1);
    }

    void cancelKeepsTheFilterIndex()
    {
        answerWith({false, {"/w/a.htm"}, 3});
        int index = 2;
        QCOMPARE(SystemDialogs::openFiles(nullptr, "t", "/w/", kFilters, index), QStringList());
        QCOMPARE(SystemDialogs::saveFile(nullptr, "t", "/w/", "a.htm", kFilters, index), QString());
        QCOMPARE(SystemDialogs::chooseFolder(nullptr, "t"), QString());
        QCOMPARE(index, 2);
    }

    void filterIndexOutOfRangeIsNotTaken()
    {
        answerWith({true, {"/w/a.htm"}, 7});
        int index = 2;
        QCOMPARE(SystemDialogs::saveFile(nullptr, "t", "/w/", "a.htm", kFilters, index), QStringLiteral("/w/a.htm"));
        QCOMPARE(index, 2);
        QCOMPARE(asked[0].kind, SystemDialogs::Request::Kind::Save);
        QCOMPARE(asked[0].name, QStringLiteral("a.htm"));
    }

    void chosenFolderEndsInSlash_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected");
        QTest::newRow("root") << "/" << "/";
        QTest::newRow("folder") << "/home/u/Data" << "/home/u/Data/";
        QTest::newRow("folder with slash") << "/home/u/Data/" << "/home/u/Data/";
        QTest::newRow("nothing") << "" << "";
    }
    void chosenFolderEndsInSlash()
    {
        QFETCH(QString, chosen);
        answerWith({true, {chosen}, 1});
        QTEST(SystemDialogs::chooseFolder(nullptr, "Выбор каталога"), "expected");
        QCOMPARE(asked[0].kind, SystemDialogs::Request::Kind::Folder);
        QCOMPARE(asked[0].title, QStringLiteral("Выбор каталога"));
    }

    // The real dialog: its file types, first folder and type, and what the
    // user's choice gives back.
    void openDialogShowsTheTypesAndGivesPaths()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        touch(dir.filePath("a.htm"));
        touch(dir.filePath("b c.htm"));
        whenDialogShows([&](QFileDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Открыть"));
            QCOMPARE(dialog->nameFilters(), QStringList({"HTML файлы (*.htm *.html)", "Все файлы (*)", "*.txt (*.txt)"}));
            QCOMPARE(dialog->selectedNameFilter().remove(" (*)"), QStringLiteral("Все файлы"));
            QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
            dialog->selectNameFilter("HTML файлы (*.htm *.html)");
            dialog->selectFile("\"a.htm\" \"b c.htm\"");
            static_cast<QDialog *>(dialog)->accept(); // as the Open or Save button does
        });
        int index = 2;
        QStringList paths = SystemDialogs::openFiles(nullptr, "Открыть", dir.path(), kFilters, index);
        paths.sort();
        QCOMPARE(paths, QStringList({dir.filePath("a.htm"), dir.filePath("b c.htm")}));
        QCOMPARE(index, 1);
    }

    void saveDialogProposesTheName()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        whenDialogShows([&](QFileDialog *dialog) {
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->selectedFiles().value(0), dir.filePath("new.htm"));
            static_cast<QDialog *>(dialog)->accept(); // as the Open or Save button does
        });
        int index = 1;
        QCOMPARE(SystemDialogs::saveFile(nullptr, "Сохранить", dir.path(), "new.htm", kFilters, index),
                 dir.filePath("new.htm"));
        QCOMPARE(index, 1);
    }

    // The dialog does not ask about an existing file: its caller completes
    // the name and asks about the path it will write.
    void saveDialogLeavesTheQuestionToTheCaller()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        touch(dir.filePath("victim"));
        bool asked = false;
        whenDialogShows([&](QFileDialog *dialog) {
            QTimer::singleShot(0, [&] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    asked = true;
                    box->reject();
                }
            });
            dialog->selectFile("victim");
            static_cast<QDialog *>(dialog)->accept(); // as the Save button does
        });
        int index = 1;
        QCOMPARE(SystemDialogs::saveFile(nullptr, "Сохранить", dir.path(), "new.htm", kFilters, index),
                 dir.filePath("victim"));
        QVERIFY(!asked);
    }

    // Folder types, file sizes and dates follow the program's default
    // locale, whatever the process's locale is.
    void listSpeaksTheDefaultLocale()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        for (const auto &[name, size] : {std::pair("small.txt", 22), std::pair("large.txt", 1500)}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(QByteArray(size, 'a')) == size);
        }
        const QDateTime modified = QFileInfo(dir.filePath("sub")).lastModified();
        whenDialogShows([&](QFileDialog *dialog) {
            auto *files = dialog->findChild<QFileSystemModel *>();
            QVERIFY(files != nullptr);
            const auto shown = [&](const char *name, int column) {
                const QModelIndex entry = files->index(dir.filePath(name), column);
                return dialog->proxyModel()->mapFromSource(entry).data().toString();
            };
            QTRY_COMPARE(shown("sub", 2), QStringLiteral("Папка"));
            QCOMPARE(shown("sub", 1), QString());
            QCOMPARE(shown("sub", 3), QLocale().toString(modified, QLocale::ShortFormat));
            QVERIFY(shown("sub", 3).contains(QStringLiteral(".")));
            QTRY_COMPARE(shown("small.txt", 1), QStringLiteral("22 байт"));
            QCOMPARE(shown("large.txt", 1), QStringLiteral("1,46 кБ"));
            dialog->reject();
        });
        int index = 1;
        SystemDialogs::openFiles(nullptr, "t", dir.path(), kFilters, index);
        QLocale::setDefault(before);
    }

    // Each column of the list is wide enough for the texts it shows in the
    // program's locale ("1023 байт", "13.12.2016 21:02", "Документ HTML"),
    // its title included, at the dialog's own size.
    void columnsFitTheirTexts_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void columnsFitTheirTexts()
    {
        QFETCH(bool, save);
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile page(dir.filePath("page.html"));
        QVERIFY(page.open(QIODevice::ReadWrite));
        QVERIFY(page.write(QByteArray(1023, 'a')) == 1023 && page.flush());
        QVERIFY(page.setFileTime(QDateTime(QDate(2016, 12, 13), QTime(21, 2)), QFileDevice::FileModificationTime));
        page.close();
        whenDialogShows([&](QFileDialog *dialog) {
            auto *files = dialog->findChild<QFileSystemModel *>();
            auto *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            QVERIFY(files != nullptr && view != nullptr);
            const QModelIndex entry = dialog->proxyModel()->mapFromSource(files->index(dir.filePath("page.html")));
            QTRY_COMPARE(entry.siblingAtColumn(1).data().toString(), QStringLiteral("1023 байт"));
            QCOMPARE(entry.siblingAtColumn(3).data().toString(), QStringLiteral("13.12.2016 21:02"));
            for (int column = 1; column <= 3; ++column) {
                // The widest text the view shows in the column, or its title.
                const auto needed = [&] {
                    const QAbstractItemView *items = view;
                    return std::max(items->sizeHintForColumn(column), view->header()->sectionSizeHint(column));
                };
                QTRY_VERIFY2(needed() <= view->header()->sectionSize(column),
                             qPrintable(QStringLiteral("column %1 is %2 wide for texts of %3: %4")
                                            .arg(column)
                                            .arg(view->header()->sectionSize(column))
                                            .arg(needed())
                                            .arg(entry.siblingAtColumn(column).data().toString())));
            }
            // The list shows them whole, with no need to scroll.
            QVERIFY(view->header()->length() <= view->viewport()->width());
            dialog->reject();
        });
        int index = 2;
        if (save)
            SystemDialogs::saveFile(nullptr, "Сохранить", dir.path(), "new.htm", kFilters, index);
        else
            SystemDialogs::openFiles(nullptr, "Открыть", dir.path(), kFilters, index);
        QLocale::setDefault(before);
    }

    void cancelledDialogGivesNothing()
    {
        whenDialogShows([](QFileDialog *dialog) { dialog->reject(); });
        int index = 3;
        QCOMPARE(SystemDialogs::openFiles(nullptr, "t", QDir::tempPath(), kFilters, index), QStringList());
        QCOMPARE(index, 3);
    }
};

QTEST_MAIN(TestSystemDialogs)
#include "tst_systemdialogs.moc"
