#include "sudokuwindow.h"

#include "fifo.h"
#include "filesizelimit.h"
#include "modaldriver.h"
#include "pencilmarksoptions.h"
#include "printinginfo.h"
#include "tile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Pages are rendered at this resolution to find the boards on them.
const int kDpi = 100;

const QString kStyleHighlighted = QStringLiteral("background-color: rgb(255,170,255); color : black;");

struct PrintOptions {
    QString option;  // object name of the radio button
    int repeatCount = 1;
    int levelIndex = 1;
    bool pdf = true;
    bool preview = false;
    bool highResolution = false;
};

// Runs a poppler tool; an empty result when it is missing or fails.
QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool isPaper(QRgb pixel) {
    return qGray(pixel) > 245;
}

// Where a board's edge lies on the page, in millimetres: the first pixel
// that is not paper, looking from the paper point `outside` towards the
// board by (dx, dy) (one of them 0) for at most `reach` millimetres; -1000
// when there is none.
qreal edgeFrom(const QImage& page, QPointF outside, int dx, int dy, qreal reach) {
    const qreal pxPerMm = kDpi / 25.4;
    int x = qRound(outside.x() * pxPerMm);
    int y = qRound(outside.y() * pxPerMm);
    const int steps = qRound(reach * pxPerMm);
    for (int i = 0; i < steps; ++i, x += dx, y += dy) {
        if (x < 0 || y < 0 || x >= page.width() || y >= page.height())
            break;
        if (!isPaper(page.pixel(x, y)))
            return (dx != 0 ? x + (dx < 0 ? 1 : 0) : y + (dy < 0 ? 1 : 0)) / pxPerMm;
    }
    return -1000;
}

// The one top-level widget of class T: the window keeps its dialogs without
// a parent.
template <typename T>
T* topLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(widget))
            return found;
    return nullptr;
}

// Watches a folder for names coming and going while it lives, and tells how
// many names that the folder did not hold at the start stood in it at once:
// the files a job made beside those it found.
class FolderWatch {
public:
    explicit FolderWatch(const QString& path)
        : m_start(QDir(path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System)),
          m_fd(inotify_init1(IN_NONBLOCK)) {
        if (m_fd != -1 &&
            inotify_add_watch(m_fd, QFile::encodeName(path).constData(),
                              IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO) == -1) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

    ~FolderWatch() {
        if (m_fd != -1)
            ::close(m_fd);
    }

    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool isValid() const { return m_fd != -1; }

    int mostNewNamesAtOnce() {
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const QString name = QFile::decodeName(event->name);
                if (!m_start.contains(name)) {
                    if (event->mask & (IN_CREATE | IN_MOVED_TO))
                        m_new.insert(name);
                    else
                        m_new.remove(name);
                    m_most = qMax(m_most, m_new.size());
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_most;
    }

private:
    const QStringList m_start;
    int m_fd;
    QSet<QString> m_new;
    int m_most = 0;
};

}  // namespace

// Printing, preview and PDF export through the window's command, with the
// pages checked by the poppler tools: page count and paper, the boards where
// the layout puts them, the printed level, and the player's game unchanged.
class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void projectRectScalesEachEdge();
    void pdfPages_data();
    void pdfPages();
    void previewPaintsAndKeepsTheGame();
    void cancelledCommandsPrintNothing_data();
    void cancelledCommandsPrintNothing();
    void printerThatDoesNotStart();
    void pdfOntoFullDisk_data();
    void pdfOntoFullDisk();
    void pdfNeedsRoomForOneCopy_data();
    void pdfNeedsRoomForOneCopy();
    void pdfOntoDevice();
    void printKeepsTheHighlight();
    void printKeepsTheGamesRuleList_data();
    void printKeepsTheGamesRuleList();
    void commandsWaitWhilePainting();

private:
    PrintingInfo* printingInfo() const;
    void setOptions(const PrintOptions& options);
    void acceptOptions();
    QString level() const { return m_window->findChild<QLabel*>(QStringLiteral("txtLevel"))->text(); }
    Tile* tile(int a) const {
        return m_window->findChild<Tile*>(QStringLiteral("tile%1").arg(a, 2, 10, QLatin1Char('0')));
    }
    void exportPdf(const QString& fileName, const QString& option = QStringLiteral("radCurrentGame"));
    QByteArray savedGame();
    QImage renderPage(const QString& pdf, int page);
    void checkBoards(const QImage& page, const QList<QRectF>& boardsMm);

    QTemporaryDir* m_dir = nullptr;
    ModalDriver* m_driver = nullptr;
    SudokuWindow* m_window = nullptr;
};

void TestPrinting::initTestCase() {
    for (const char* tool : {"pdfinfo", "pdftoppm", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("poppler-utils are not installed");
}

void TestPrinting::init() {
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_driver = new ModalDriver;
    m_window = new SudokuWindow(nullptr);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_driver->texts(), QStringList());
    QCOMPARE(level(), QStringLiteral("difficulty: Medium"));
    // A move of the player's own, so that the game kept is more than a start.
    m_window->makeMove();
}

void TestPrinting::cleanup() {
    delete m_window;
    m_window = nullptr;
    delete m_driver;
    m_driver = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

// The window's one options dialog, a top-level widget of its own.
PrintingInfo* TestPrinting::printingInfo() const {
    return topLevel<PrintingInfo>();
}

void TestPrinting::setOptions(const PrintOptions& options) {
    PrintingInfo* info = printingInfo();
    QVERIFY(info != nullptr);
    info->findChild<QRadioButton*>(options.option)->setChecked(true);
    info->findChild<QSpinBox*>(QStringLiteral("repeatCount"))->setValue(options.repeatCount);
    info->findChild<QComboBox*>(QStringLiteral("cmbGamesLevel"))->setCurrentIndex(options.levelIndex);
    info->findChild<QCheckBox*>(QStringLiteral("chkExportToPdf"))->setChecked(options.pdf);
    info->findChild<QCheckBox*>(QStringLiteral("chkShowPrintPreview"))->setChecked(options.preview);
    info->findChild<QCheckBox*>(QStringLiteral("chkHighResolution"))->setChecked(options.highResolution);
}

// OK on the options dialog; other modal dialogs are left to the test.
void TestPrinting::acceptOptions() {
    m_driver->other = [](QWidget* widget) {
        if (auto* info = qobject_cast<PrintingInfo*>(widget))
            info->accept();
    };
}

QByteArray TestPrinting::savedGame() {
    const QString fileName = m_dir->filePath(QStringLiteral("kept%1.sud").arg(m_driver->fileQuestions.size()));
    m_driver->fileAnswers << fileName;
    m_window->saveGame();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QImage TestPrinting::renderPage(const QString& pdf, int page) {
    const QString prefix = m_dir->filePath(QStringLiteral("page%1").arg(page));
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"),
                                         QString::number(page), QStringLiteral("-l"), QString::number(page),
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// Every board stands where the layout puts it, each edge within a
// millimetre, with paper between and around the boards.
void TestPrinting::checkBoards(const QImage& page, const QList<QRectF>& boardsMm) {
    QVERIFY(!page.isNull());
    for (const QRectF& board : boardsMm) {
        const QPointF c = board.center();
        const qreal left = edgeFrom(page, QPointF(board.left() - 5, c.y()), 1, 0, 10);
        const qreal right = edgeFrom(page, QPointF(board.right() + 5, c.y()), -1, 0, 10);
        const qreal top = edgeFrom(page, QPointF(c.x(), board.top() - 5), 0, 1, 10);
        const qreal bottom = edgeFrom(page, QPointF(c.x(), board.bottom() + 5), 0, -1, 10);
        const QString where = QStringLiteral("board at (%1, %2): edges %3 %4 %5 %6")
                                  .arg(board.left()).arg(board.top()).arg(left).arg(top).arg(right).arg(bottom);
        QVERIFY2(qAbs(left - board.left()) <= 1.0, qPrintable(where));
        QVERIFY2(qAbs(right - board.right()) <= 1.0, qPrintable(where));
        QVERIFY2(qAbs(top - board.top()) <= 1.0, qPrintable(where));
        QVERIFY2(qAbs(bottom - board.bottom()) <= 1.0, qPrintable(where));
    }
}

// The projected rectangle's edges are the millimetre edges times the units
// per millimetre, each axis by its own factor.
void TestPrinting::projectRectScalesEachEdge() {
    QCOMPARE(projectRect(QRectF(55, 34.5, 100, 104), QSizeF(10, 20)), QRectF(550, 690, 1000, 2080));
    QCOMPARE(projectRect(QRectF(-1, 2, 3, 4), QSizeF(0.5, 2)), QRectF(-0.5, 4, 1.5, 8));
}

void TestPrinting::pdfPages_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("repeatCount");
    QTest::addColumn<bool>("highResolution");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QList<QRectF>>("boards");
    QTest::addColumn<QString>("label");

    const QList<QRectF> one{QRectF(30, 50, 150, 156)};
    const QList<QRectF> two{QRectF(55, 34.5, 100, 104), QRectF(55, 158.5, 100, 104)};
    const QList<QRectF> twoAcross{QRectF(38.5, 53, 100, 104), QRectF(158.5, 53, 100, 104)};
    const QList<QRectF> four{QRectF(17.5, 55.5, 80, 83), QRectF(112.5, 55.5, 80, 83), QRectF(17.5, 158.5, 80, 83),
                             QRectF(112.5, 158.5, 80, 83)};

    QTest::newRow("current game twice") << "radCurrentGame" << 2 << false << false << one << "difficulty: Medium";
    QTest::newRow("one new game") << "radNewGame" << 1 << false << false << one << "difficulty: Very Easy";
    QTest::newRow("one new game, high resolution")
        << "radNewGame" << 1 << true << false << one << "difficulty: Very Easy";
    QTest::newRow("two games, two pages")
        << "radNewTwoGames" << 2 << false << false << two << "difficulty: Very Easy";
    QTest::newRow("two games, landscape")
        << "radNewTwoGames" << 1 << false << true << twoAcross << "difficulty: Very Easy";
    QTest::newRow("four games") << "radNewFourGames" << 1 << false << false << four << "difficulty: Very Easy";
    QTest::newRow("four games, high resolution")
        << "radNewFourGames" << 1 << true << false << four << "difficulty: Very Easy";
}

// PDF export: an A4 page per repetition, the boards of the layout where the
// table puts them, the level each printed board was made at, the file under
// the name given, and the player's game and label unchanged afterwards.
// A landscape page can only be chosen in the preview or the print dialog, so
// that row paints straight on a printer set up the same way but landscape.
void TestPrinting::pdfPages() {
    QFETCH(QString, option);
    QFETCH(int, repeatCount);
    QFETCH(bool, highResolution);
    QFETCH(bool, landscape);
    QFETCH(QList<QRectF>, boards);
    QFETCH(QString, label);

    const QByteArray before = savedGame();
    QVERIFY(!before.isEmpty());
    PrintOptions options;
    options.option = option;
    options.repeatCount = repeatCount;
    options.highResolution = highResolution;
    setOptions(options);

    const QString pdf = m_dir->filePath(QStringLiteral("boards"));
    if (landscape) {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        printer.setOutputFileName(pdf);
        m_window->doPainting(&printer);
    } else {
        acceptOptions();
        const int questions = m_driver->fileQuestions.size();
        m_driver->fileAnswers << pdf;
        m_window->printGame();
        QCOMPARE(m_driver->fileQuestions.size(), questions + 1);
        QCOMPARE(m_driver->fileQuestions.last().caption, QStringLiteral("Save File"));
        QCOMPARE(m_driver->fileQuestions.last().filters, QStringList{QStringLiteral("Portable document files (*.pdf)")});
        QVERIFY(!QFile::exists(pdf + QStringLiteral(".pdf")));
    }
    QCOMPARE(m_driver->texts(), QStringList());
    QVERIFY(QFile::exists(pdf));

    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(repeatCount))), qPrintable(info));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    const QSizeF a4 = landscape ? QSizeF(841.89, 595.28) : QSizeF(595.28, 841.89);
    QVERIFY2(qAbs(size.captured(1).toDouble() - a4.width()) < 1 && qAbs(size.captured(2).toDouble() - a4.height()) < 1,
             qPrintable(info));

    for (int page = 1; page <= repeatCount; ++page)
        checkBoards(renderPage(pdf, page), boards);

    // The boards are drawn, not pasted as images: their texts are in the
    // file, and each board carries the label of its own game, never the
    // label of the game on screen. (The "ffi" comes as a ligature.)
    const QString text =
        runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).normalized(QString::NormalizationForm_KC);
    QVERIFY2(text.count(label) == repeatCount * boards.size(), qPrintable(text));
    QVERIFY2(text.count(QStringLiteral("difficulty:")) == repeatCount * boards.size(), qPrintable(text));

    QCOMPARE(level(), QStringLiteral("difficulty: Medium"));
    QCOMPARE(savedGame(), before);
}

// Every paint request of the preview, the one after switching it to
// landscape included, paints a page per repetition and gives the player's
// game back afterwards.
void TestPrinting::previewPaintsAndKeepsTheGame() {
    const QByteArray before = savedGame();
    PrintOptions options;
    options.option = QStringLiteral("radNewTwoGames");
    options.repeatCount = 2;
    options.pdf = false;
    options.preview = true;
    setOptions(options);

    QList<int> pageCounts;
    QList<QByteArray> gamesBetweenRequests;
    m_driver->other = [&](QWidget* widget) {
        if (auto* info = qobject_cast<PrintingInfo*>(widget)) {
            info->accept();
            return;
        }
        auto* preview = qobject_cast<QPrintPreviewDialog*>(widget);
        if (preview == nullptr)
            return;
        auto* view = preview->findChild<QPrintPreviewWidget*>();
        pageCounts << view->pageCount();
        view->setLandscapeOrientation();
        pageCounts << view->pageCount();
        preview->reject();
    };
    m_window->printGame();

    QCOMPARE(pageCounts, (QList<int>{2, 2}));
    QCOMPARE(m_driver->texts(), QStringList());
    QCOMPARE(level(), QStringLiteral("difficulty: Medium"));
    QCOMPARE(savedGame(), before);
}

void TestPrinting::cancelledCommandsPrintNothing_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("options dialog") << "options";
    QTest::newRow("PDF file dialog") << "file";
    QTest::newRow("print dialog") << "print";
}

// Cancel in the options, the PDF file or the print dialog: nothing is
// generated, painted or written, and no message is shown.
void TestPrinting::cancelledCommandsPrintNothing() {
    QFETCH(QString, where);
    const QByteArray before = savedGame();
    PrintOptions options;
    options.option = QStringLiteral("radNewFourGames");
    options.pdf = where == QLatin1String("file");
    setOptions(options);

    QString printDialogTitle;
    m_driver->other = [&](QWidget* widget) {
        if (auto* info = qobject_cast<PrintingInfo*>(widget)) {
            if (where == QLatin1String("options"))
                info->reject();
            else
                info->accept();
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(widget)) {
            printDialogTitle = dialog->windowTitle();
            dialog->reject();
        }
    };
    const int questions = m_driver->fileQuestions.size();
    m_window->printGame();

    QCOMPARE(m_driver->fileQuestions.size(), questions + (where == QLatin1String("file") ? 1 : 0));
    QCOMPARE(printDialogTitle, where == QLatin1String("print") ? QStringLiteral("Print Document") : QString());
    QCOMPARE(m_driver->texts(), QStringList());
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList());
    QCOMPARE(savedGame(), before);
}

// A printer that cannot start (no PDF file can be made in a missing
// directory) shows "Failed to print." and generates nothing: the player's
// game is untouched.
void TestPrinting::printerThatDoesNotStart() {
    const QByteArray before = savedGame();
    PrintOptions options;
    options.option = QStringLiteral("radNewGame");
    setOptions(options);
    acceptOptions();
    m_driver->fileAnswers << m_dir->filePath(QStringLiteral("missing/boards.pdf"));
    m_window->printGame();
    QCOMPARE(m_driver->texts(), QStringList{QStringLiteral("Failed to print.")});
    QCOMPARE(level(), QStringLiteral("difficulty: Medium"));
    QCOMPARE(savedGame(), before);
}

// Exports to the PDF file `fileName` what the radio button `option` chooses.
void TestPrinting::exportPdf(const QString& fileName, const QString& option) {
    PrintOptions options;
    options.option = option;
    setOptions(options);
    acceptOptions();
    m_driver->fileAnswers << fileName;
    m_window->printGame();
}

void TestPrinting::pdfOntoFullDisk_data() {
    QTest::addColumn<bool>("earlierFile");
    QTest::newRow("over an earlier file") << true;
    QTest::newRow("under a new name") << false;
}

// Regression: with the disk full the PDF writer left a cut, unreadable file
// under the name given, over any earlier file, and the painting ended as if
// all was well. Now the player sees "Failed to print.", and an earlier file
// stays as it was, or no file is made.
void TestPrinting::pdfOntoFullDisk() {
    QFETCH(bool, earlierFile);
    const QString pdf = m_dir->filePath(QStringLiteral("boards.pdf"));
    const QByteArray earlier = earlierFile ? QByteArray("an earlier file\n") : QByteArray();
    if (earlierFile) {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
    }
    const QStringList entries = QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);

    {
        FileSizeLimit fullDisk(8192);
        QVERIFY(fullDisk.isActive());
        exportPdf(pdf);
    }
    QCOMPARE(m_driver->texts(), QStringList{QStringLiteral("Failed to print.")});
    QCOMPARE(QFile::exists(pdf), earlierFile);
    if (earlierFile) {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
    }
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), entries);

    // With room again the same export goes through, and is larger than the
    // limit was.
    exportPdf(pdf);
    QCOMPARE(m_driver->texts(), QStringList{QStringLiteral("Failed to print.")});
    QVERIFY(QFileInfo(pdf).size() > 8192);
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

void TestPrinting::pdfNeedsRoomForOneCopy_data() {
    pdfOntoFullDisk_data();
}

// Regression: once the PDF was known to be whole, the export wrote it a
// second time beside the first, so it needed free room for the file twice,
// and three times over an earlier file. Now at most one new file of the
// export stands in the folder at any time, and an earlier file goes only
// when the new one takes its name.
void TestPrinting::pdfNeedsRoomForOneCopy() {
    QFETCH(bool, earlierFile);
    const QString pdf = m_dir->filePath(QStringLiteral("boards.pdf"));
    if (earlierFile) {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("an earlier file\n") > 0);
    }

    FolderWatch watch(m_dir->path());
    QVERIFY(watch.isValid());
    exportPdf(pdf);
    QCOMPARE(m_driver->texts(), QStringList());
    QCOMPARE(watch.mostNewNamesAtOnce(), 1);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("boards.pdf")});
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

// Regression: an export to /dev/full wrote nothing and said nothing. A
// device cannot take a PDF file whole; it is left alone. A pipe of the
// test's own stands for it.
void TestPrinting::pdfOntoDevice() {
    const QString device = m_dir->filePath(QStringLiteral("device.pdf"));
    Fifo fifo(device);
    QVERIFY(fifo.isValid());
    const QStringList entries = QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
    exportPdf(device);
    QCOMPARE(m_driver->texts(), QStringList{QStringLiteral("Failed to print.")});
    QVERIFY(QFileInfo::exists(device));
    QVERIFY(!QFileInfo(device).isFile());
    QCOMPARE(fifo.received(), QByteArray());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System), entries);
}

// Regression: printing games took the highlight colour off the player's
// game for good, while the window still held the digit. The game comes back
// as it was shown, highlight and all.
void TestPrinting::printKeepsTheHighlight() {
    int digit = 0;
    for (int a = 0; a < 81 && digit == 0; ++a)
        if (tile(a)->hasValue()) {
            QTest::mouseClick(tile(a), Qt::LeftButton);
            digit = tile(a)->getValue();
        }
    QVERIFY(digit != 0);
    auto highlighted = [this, digit] {
        QList<int> where;
        for (int a = 0; a < 81; ++a)
            if (tile(a)->getValue() == digit && tile(a)->styleSheet() == kStyleHighlighted)
                where << a;
        return where;
    };
    const QList<int> before = highlighted();
    QVERIFY(before.size() > 0);

    exportPdf(m_dir->filePath(QStringLiteral("boards.pdf")), QStringLiteral("radNewTwoGames"));
    QCOMPARE(m_driver->texts(), QStringList());
    QCOMPARE(highlighted(), before);
}

void TestPrinting::printKeepsTheGamesRuleList_data() {
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("narrows");
    // An opened game has no rules until the player applies the dialog's.
    QTest::newRow("opened game, rules never applied") << true << false;
    // The dialog's edits are not the board's until they are applied.
    QTest::newRow("new game, rules dialog edited, not applied") << false << true;
}

// Regression: printing games gave the player's game back with the rules
// dialog's current list, unapplied edits included, so an opened game
// narrowed pencil marks after its next value where it did not before. The
// game comes back with exactly the rule list it had.
void TestPrinting::printKeepsTheGamesRuleList() {
    QFETCH(bool, opened);
    QFETCH(bool, narrows);

    QVERIFY(m_window->newGame(eng::Board::lvlUsrEdit, true));
    auto* rules = topLevel<PencilMarksOptions>();
    QVERIFY(rules != nullptr);
    if (opened) {
        const QString fileName = m_dir->filePath(QStringLiteral("empty.sud"));
        m_driver->fileAnswers << fileName << fileName;
        m_window->saveGame();
        m_window->openGame();
    } else {
        auto* selected = rules->findChild<QListWidget*>(QStringLiteral("lstDest"));
        QCOMPARE(selected->count(), 1);
        rules->addItemToSrc(selected->item(0));
    }
    QCOMPARE(rules->getCustomRules().empty(), !opened);

    exportPdf(m_dir->filePath(QStringLiteral("boards.pdf")), QStringLiteral("radNewGame"));
    QCOMPARE(m_driver->texts(), QStringList());

    // A 5 in the top-left cell; its row neighbour keeps 5 as a candidate
    // unless a rule narrows it.
    m_window->tileValueEdited(0, 5);
    QCOMPARE(tile(0)->getValue(), 5);
    QLabel* mark = tile(1)->findChild<QLabel*>(QStringLiteral("lbl5"));
    QCOMPARE(!mark->isEnabledTo(tile(1)), narrows);
}

// Regression: a command that ran while a painting processed events could
// start a game of its own or delete the board under the printer. Commands
// that arrive while a painting runs do nothing; the job keeps its pages.
void TestPrinting::commandsWaitWhilePainting() {
    const QByteArray before = savedGame();
    PrintOptions options;
    options.option = QStringLiteral("radNewFourGames");
    setOptions(options);

    const QString pdf = m_dir->filePath(QStringLiteral("boards.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFileName(pdf);
    QPrinter nested(QPrinter::ScreenResolution);
    nested.setOutputFileName(m_dir->filePath(QStringLiteral("nested.pdf")));

    int probes = 0;
    QTimer probe;
    connect(&probe, &QTimer::timeout, [&] {
        ++probes;
        m_window->openGame();
        m_window->saveGame();
        m_window->printGame();
        m_window->newGameEasy();
        m_window->makeMove();
        m_window->doPainting(&nested);
    });
    probe.start(0);
    m_window->doPainting(&printer);
    probe.stop();

    QVERIFY(probes > 0);
    QCOMPARE(m_driver->fileQuestions.size(), 1);
    QCOMPARE(m_driver->boxes.size(), 0);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("nested.pdf"))));
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QCOMPARE(level(), QStringLiteral("difficulty: Medium"));
    QCOMPARE(savedGame(), before);
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
