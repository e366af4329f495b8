#include "sudokuwindow.h"

#include "CellInfo.h"
#include "aboutdialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputEvent>
#include <QMessageBox>
#include <QMetaType>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>

#include <memory>
#include <optional>
#include <sstream>

namespace {

const char* const kWrongMoveSound = ":/Sudoku/Resources/cuckoo.wav";

// How long each digit of the completion run stays highlighted.
const unsigned long kCompletionStepMs = 300;

// Lets the board repaint from inside running work while the player's input
// waits in the queue until that work has returned: a click or a key handled
// here could start an engine call or delete the board under the caller.
void processPendingEventsHoldingInput() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Drops the player's input, whatever widget or window it is for, while it is
// installed on the application. A key that is a shortcut (an action's, or
// Alt and a menu's letter) never arrives as a key press: the shortcut map
// turns it into a shortcut override and a shortcut event of its own making,
// which are dropped too.
class InputDropper : public QObject {
protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
            return true;
        default:
            return event->spontaneous() && dynamic_cast<QInputEvent*>(event) != nullptr;
        }
    }
};

// Delivers what the window system sent while running work held the player's
// input back, and drops the input itself, as the modal message box that
// follows such work would. A close request is delivered; the message box
// would have swallowed it too.
void processHeldEventsDroppingInput() {
    InputDropper dropper;
    QCoreApplication::instance()->installEventFilter(&dropper);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(&dropper);
}

// The text the level label shows for a game of `level`.
QString levelLabelText(eng::Board::GameLevel level) {
    switch (level) {
    case eng::Board::lvlCompleted:
        return QStringLiteral("difficulty: none");
    case eng::Board::lvlVeryEasy:
        return QStringLiteral("difficulty: Very Easy");
    case eng::Board::lvlEasy:
        return QStringLiteral("difficulty: Easy");
    case eng::Board::lvlMedium:
        return QStringLiteral("difficulty: Medium");
    case eng::Board::lvlHard:
        return QStringLiteral("difficulty: Hard");
    case eng::Board::lvlUsrEdit:
        return QStringLiteral("difficulty: user edit");
    }
    return QString();
}

}  // namespace

SudokuWindow::BusyScope::BusyScope(SudokuWindow* window) : m_window(window) {
    ++m_window->m_busy;
}

SudokuWindow::BusyScope::~BusyScope() {
    --m_window->m_busy;
}

SudokuWindow::SudokuWindow(QWidget* parent)
    : QMainWindow(parent),
      m_board(nullptr),
      m_printingInfo(nullptr),
      m_pencilMarksOptions(nullptr),
      m_editingAddress(-1),
      m_userAction(false),
      m_highlightedValue(0),
      m_gameInPlay(false),
      m_busy(0),
      m_wrongMoveSound(QString::fromLatin1(kWrongMoveSound)) {
    ui.setupUi(this);

    Tile* const tiles[81] = {
        ui.tile00, ui.tile01, ui.tile02, ui.tile03, ui.tile04, ui.tile05, ui.tile06, ui.tile07, ui.tile08,
        ui.tile09, ui.tile10, ui.tile11, ui.tile12, ui.tile13, ui.tile14, ui.tile15, ui.tile16, ui.tile17,
        ui.tile18, ui.tile19, ui.tile20, ui.tile21, ui.tile22, ui.tile23, ui.tile24, ui.tile25, ui.tile26,
        ui.tile27, ui.tile28, ui.tile29, ui.tile30, ui.tile31, ui.tile32, ui.tile33, ui.tile34, ui.tile35,
        ui.tile36, ui.tile37, ui.tile38, ui.tile39, ui.tile40, ui.tile41, ui.tile42, ui.tile43, ui.tile44,
        ui.tile45, ui.tile46, ui.tile47, ui.tile48, ui.tile49, ui.tile50, ui.tile51, ui.tile52, ui.tile53,
        ui.tile54, ui.tile55, ui.tile56, ui.tile57, ui.tile58, ui.tile59, ui.tile60, ui.tile61, ui.tile62,
        ui.tile63, ui.tile64, ui.tile65, ui.tile66, ui.tile67, ui.tile68, ui.tile69, ui.tile70, ui.tile71,
        ui.tile72, ui.tile73, ui.tile74, ui.tile75, ui.tile76, ui.tile77, ui.tile78, ui.tile79, ui.tile80};
    for (int a = 0; a < 81; ++a)
        m_tiles[a] = tiles[a];

    qRegisterMetaType<Tile::CaretDirection>("Tile::CaretDirection");
    qRegisterMetaType<eng::Rules>("eng::Rules");

    for (int a = 0; a < 81; ++a) {
        Tile* tile = m_tiles[a];
        connect(tile, SIGNAL(leftClicked(int)), this, SLOT(tileLeftClicked(int)));
        connect(tile, SIGNAL(singlePotentialDoubleClicked(int, int)), this,
                SLOT(tileSinglePotentialDoubleClicked(int, int)));
        connect(tile, SIGNAL(rightClicked(int)), this, SLOT(tileRightClicked(int)));
        connect(tile, SIGNAL(valueEdited(int, int)), this, SLOT(tileValueEdited(int, int)));
        connect(tile, SIGNAL(potentialsEdited(int, int)), this, SLOT(tilePotentialsEdited(int, int)));
        connect(tile, SIGNAL(moveCaret(int, Tile::CaretDirection)), this,
                SLOT(tileMoveCaret(int, Tile::CaretDirection)));
    }

    connect(&m_pencilMarksOptions, SIGNAL(applyRule(eng::Rules)), this, SLOT(applyPencilmarksRule(eng::Rules)));
    connect(&m_pencilMarksOptions, SIGNAL(applyRules()), this, SLOT(applyPencilmarksRules()));

    newGameMedium();
}

SudokuWindow::~SudokuWindow() {
    deleteGame();
}

// A close asked for while the completion run is on the stack waits for the
// run and its message to be over.
void SudokuWindow::closeEvent(QCloseEvent* event) {
    if (m_completing) {
        m_closeAfterCompletion = true;
        event->ignore();
        return;
    }
    m_pencilMarksOptions.close();
    QCoreApplication::quit();
    event->accept();
}

bool SudokuWindow::canPlay() const {
    return m_board != nullptr && m_gameInPlay && m_busy == 0;
}

// ---------------------------------------------------------------------------
// New games

bool SudokuWindow::newGame(eng::Board::GameLevel level, bool noConfirm) {
    if (m_busy != 0)
        return false;
    if (m_board != nullptr && !noConfirm) {
        const QMessageBox::StandardButton answer =
            QMessageBox::question(this, tr("Sudoku Varno"), QStringLiteral("Current game will be lost.\nContinue?"),
                                  QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    startGame(level);
    return true;
}

void SudokuWindow::startGame(eng::Board::GameLevel level) {
    deleteGame();
    m_board = new eng::Board(this);
    bool generated = false;
    {
        BusyScope busy(this);
        m_board->setCustomPencilmarksRules(m_pencilMarksOptions.getCustomRules());
        generated = m_board->newGame(level);
    }
    if (!generated) {
        // The board is kept but holds no game; the tiles still show the
        // previous one, which can no longer be played.
        m_gameInPlay = false;
        showWarning(QStringLiteral("Failed to generate a valid game."));
    }
}

void SudokuWindow::deleteGame() {
    cancelEditing();
    if (m_board != nullptr) {
        delete m_board;
        m_board = nullptr;
    }
    m_gameInPlay = false;
}

void SudokuWindow::startNewGame(eng::Board::GameLevel level) {
    if (newGame(level, false))
        ui.txtLevel->setText(levelLabelText(level));
}

void SudokuWindow::newGameCompleted() {
    startNewGame(eng::Board::lvlCompleted);
}

void SudokuWindow::newGameVeryEasy() {
    startNewGame(eng::Board::lvlVeryEasy);
}

void SudokuWindow::newGameEasy() {
    startNewGame(eng::Board::lvlEasy);
}

void SudokuWindow::newGameMedium() {
    startNewGame(eng::Board::lvlMedium);
}

void SudokuWindow::newGameHard() {
    startNewGame(eng::Board::lvlHard);
}

void SudokuWindow::newGameUserEdit() {
    startNewGame(eng::Board::lvlUsrEdit);
}

// ---------------------------------------------------------------------------
// The tiles' signals

void SudokuWindow::tileLeftClicked(int index) {
    if (!canPlay())
        return;
    resetPotentialsStyle();
    if (index == m_editingAddress) {
        cancelEditing();
        return;
    }
    cancelEditing();
    if (m_tiles[index]->hasValue()) {
        toggleHighlighting(m_tiles[index]->getValue());
        return;
    }
    highlightValue(0);
    startEditingValue(index);
}

void SudokuWindow::tileSinglePotentialDoubleClicked(int index, int value) {
    tileValueEdited(index, value);
}

void SudokuWindow::tileRightClicked(int index) {
    if (!canPlay())
        return;
    resetPotentialsStyle();
    if (index == m_editingAddress) {
        cancelEditing();
        return;
    }
    cancelEditing();
    startEditingPencilMarks(index);
}

void SudokuWindow::tileValueEdited(int liniarAddress, int value) {
    if (!canPlay())
        return;
    {
        BusyScope busy(this);
        m_userAction = true;
        m_board->setUserValue(liniarAddress, value);
        m_userAction = false;
    }
    if (m_highlightedValue != 0)
        highlightValue(value);
    if (m_board->isCompleted())
        gameCompleted();
}

void SudokuWindow::tilePotentialsEdited(int liniarAddress, int valueToToggle) {
    if (!canPlay())
        return;
    {
        BusyScope busy(this);
        m_board->togglePotential(liniarAddress, valueToToggle);
    }
    if (m_highlightedValue != 0)
        highlightValue(m_highlightedValue);
}

void SudokuWindow::tileMoveCaret(int liniarAddress, Tile::CaretDirection direction) {
    if (!canPlay())
        return;
    int a = liniarAddress;
    do {
        a = getNextLiniarAddress(a, direction);
        if (a == -1)
            return;
    } while (m_tiles[a]->hasValue());

    const Tile::EditingMode mode = cancelEditing();
    if (mode == Tile::emValue)
        startEditingValue(a);
    else if (mode == Tile::emPencilMarks)
        startEditingPencilMarks(a);
}

int SudokuWindow::getNextLiniarAddress(int liniarAddress, Tile::CaretDirection direction) {
    const int a = liniarAddress;
    const int row = a / 9;
    int next = -1;
    switch (direction) {
    case Tile::dirLeft:
        next = a - 1;
        break;
    case Tile::dirRight:
        next = a + 1;
        break;
    case Tile::dirUp:
        if (a == 0)
            next = -1;
        else if (row > 0)
            next = a - 9;
        else
            next = a % 9 + 71;
        break;
    case Tile::dirDown:
        if (a == 80)
            next = -1;
        else if (row == 8)
            next = a % 9 + 1;
        else
            next = a + 9;
        break;
    default:
        next = -1;
        break;
    }
    return (next < 0 || next > 80) ? -1 : next;
}

// ---------------------------------------------------------------------------
// Moves and rules

void SudokuWindow::makeMove() {
    if (!canPlay())
        return;
    {
        BusyScope busy(this);
        m_userAction = true;
        m_board->stepForward();
        m_userAction = false;
    }
    if (m_board->isCompleted())
        gameCompleted();
}

void SudokuWindow::retractMove() {
    if (!canPlay())
        return;
    BusyScope busy(this);
    m_board->stepBack();
}

void SudokuWindow::applyPencilmarksRule(eng::Rules rule) {
    if (!canPlay())
        return;
    BusyScope busy(this);
    m_userAction = true;
    m_board->applyOncePencilmarkRule(rule);
    m_userAction = false;
}

void SudokuWindow::applyPencilmarksRules() {
    if (!canPlay())
        return;
    BusyScope busy(this);
    m_userAction = true;
    m_board->setCustomPencilmarksRules(m_pencilMarksOptions.getCustomRules());
    m_userAction = false;
}

// ---------------------------------------------------------------------------
// Editing and highlighting

void SudokuWindow::startEditingValue(int index) {
    m_editingAddress = index;
    m_tiles[index]->startEditingValue();
}

void SudokuWindow::startEditingPencilMarks(int index) {
    if (!ui.actionViewPencilMarks->isChecked() || m_tiles[index]->hasValue())
        return;
    m_editingAddress = index;
    m_tiles[index]->startEditingPencilMarks();
}

Tile::EditingMode SudokuWindow::cancelEditing() {
    if (m_editingAddress == -1)
        return Tile::emNone;
    const Tile::EditingMode mode = m_tiles[m_editingAddress]->cancelEditing();
    m_editingAddress = -1;
    return mode;
}

void SudokuWindow::resetPotentialsStyle() {
    if (!ui.actionViewPencilMarks->isChecked())
        return;
    for (Tile* tile : m_tiles)
        tile->resetPotentialsStyle();
}

void SudokuWindow::highlightValue(int value) {
    for (Tile* tile : m_tiles)
        tile->highlightValue(value, m_highlightedValue);
    m_highlightedValue = value;
}

void SudokuWindow::toggleHighlighting(int value) {
    highlightValue(value == m_highlightedValue ? 0 : value);
}

// Celebrates a full board: each digit's cells light up in turn, then the
// message. The run blocks for 2.7 seconds, repainting between the steps and
// holding the player's input back; a close asked for meanwhile is carried
// out once the message is over.
void SudokuWindow::gameCompleted() {
    BusyScope busy(this);
    m_completing = true;
    highlightValue(0);
    for (int v = 1; v <= 9; ++v) {
        highlightValue(v);
        processPendingEventsHoldingInput();
        QThread::msleep(kCompletionStepMs);
    }
    highlightValue(0);
    processHeldEventsDroppingInput();
    showInformation(tr("Congratulations!"));
    m_completing = false;
    if (m_closeAfterCompletion) {
        m_closeAfterCompletion = false;
        close();
    }
}

// ---------------------------------------------------------------------------
// The engine's reports

void SudokuWindow::onCellsChanged(const std::vector<eng::CellInfo*>* cells) {
    m_gameInPlay = true;
    updateCellValues(cells, m_userAction);
}

void SudokuWindow::onNoMoreMoves(const std::vector<eng::CellInfo*>* cells) {
    updateCellValues(cells, false);
    showWarning(tr("No more moves can be done."));
}

void SudokuWindow::onNoSolution(const std::vector<eng::CellInfo*>* cells, int liniarAddress) {
    updateCellValues(cells, false);
    showWarning(QStringLiteral("Cell %1 has no solution").arg(liniarAddress));
}

void SudokuWindow::onIncompatibleVersion(int expectedVersion, int actualVersion) {
    if (actualVersion == -1) {
        showWarning(tr("This is not a valid .sud file"));
        return;
    }
    showWarning(QStringLiteral("Loaded file version is incompatible\n(expected version: %1 actual version: %2)")
                    .arg(expectedVersion)
                    .arg(actualVersion));
}

void SudokuWindow::onWrongValue(int liniarAddress, int /*value*/) {
    BusyScope busy(this);
    playWrongMoveSound();
    m_tiles[liniarAddress]->onWrongValue();
}

void SudokuWindow::onWrongPotentialToggle(int liniarAddress, int value) {
    BusyScope busy(this);
    playWrongMoveSound();
    m_tiles[liniarAddress]->onWrongPotentialToggle(value);
}

void SudokuWindow::updateCellValue(eng::CellInfo* info, bool justMoved) {
    m_tiles[info->m_liniarAddress]->updateCellValue(info, justMoved);
}

void SudokuWindow::updateCellValues(const std::vector<eng::CellInfo*>* cells, bool justMoved) {
    BusyScope busy(this);
    for (eng::CellInfo* info : *cells)
        updateCellValue(info, justMoved);
    processPendingEventsHoldingInput();
}

// Every refusal plays the window's one sound, from its start. The static
// QSound::play made objects of its own for each call, which only the end of
// the playing frees; with no audio device the playing never ends.
void SudokuWindow::playWrongMoveSound() {
    m_wrongMoveSound.stop();
    m_wrongMoveSound.play();
}

void SudokuWindow::showWarning(const QString& text) {
    QMessageBox::warning(this, tr("Sudoku Varno"), text);
}

void SudokuWindow::showInformation(const QString& text) {
    QMessageBox::information(this, tr("Sudoku Varno"), text);
}

// ---------------------------------------------------------------------------
// View

void SudokuWindow::viewToolbar(bool checked) {
    ui.mainToolBar->setVisible(checked);
}

void SudokuWindow::viewStatusbar(bool checked) {
    ui.statusBar->setVisible(checked);
}

void SudokuWindow::viewPencilMarks(bool checked) {
    for (Tile* tile : m_tiles)
        tile->setShowPotentials(checked);
}

// Shows the rules dialog without blocking, just right of the window's frame
// and level with its top; each call puts it back there.
void SudokuWindow::viewPencilMarksOptions() {
    const QRect frame = frameGeometry();
    m_pencilMarksOptions.move(frame.left() + frame.width(), frame.top());
    m_pencilMarksOptions.show();
}

void SudokuWindow::about() {
    AboutDialog dialog(QStringLiteral("1.0.1"), this);
    dialog.exec();
}

// ---------------------------------------------------------------------------
// Game files and printing

namespace {

// The largest file Open reads. A game file holds the solved grid and every
// position of both histories, 1790 bytes each; even a game of a thousand
// moves stays under 2 MiB, so anything larger is not a game file.
const qint64 kMaxGameFileBytes = 4 * 1024 * 1024;

// Reads the whole of a regular file of at most kMaxGameFileBytes into
// `bytes`. Anything else (a directory, a device, a pipe, a file too large or
// one that cannot be read) gives false before more than that bound is read.
bool readGameFile(const QString& fileName, std::string& bytes) {
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() > kMaxGameFileBytes)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.read(kMaxGameFileBytes + 1);
    if (file.error() != QFileDevice::NoError || data.size() > kMaxGameFileBytes)
        return false;
    bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return true;
}

// Whether `fileName` can be replaced whole: a regular file, or a name that
// does not exist yet. Anything else, a device such as /dev/full among them,
// would be replaced by a file of its name, or take the bytes only in part.
bool isReplaceableFile(const QString& fileName) {
    const QFileInfo info(fileName);
    return !info.exists() || info.isFile();
}

// Puts `bytes` under `fileName`, whole or not at all: they go to a temporary
// file beside it, which takes the name only once every byte has reached it,
// so a failed write leaves an earlier file exactly as it was and a new name
// unused. QSaveFile holds up to 16 KiB in its buffer, and commit() renames
// the temporary file over the old one without looking at whether flushing
// that buffer failed; the flush is therefore made and checked first.
bool writeFileWhole(const QString& fileName, const QByteArray& bytes) {
    if (!isReplaceableFile(fileName))
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Whether `pdf` holds a PDF file written to its end. The writer counts every
// byte it hands to the file, failed writes included, and names in its
// trailer where the cross-reference table begins; the table stands at that
// offset only when every byte before it reached the file, and the
// end-of-file marker comes last.
bool isWholePdf(const QByteArray& pdf) {
    const QByteArray end("%%EOF");
    if (!pdf.trimmed().endsWith(end))
        return false;
    const QByteArray startXref("startxref");
    const int at = pdf.lastIndexOf(startXref);
    if (at < 0)
        return false;
    const int numberAt = at + startXref.size();
    bool ok = false;
    const qlonglong xref = pdf.mid(numberAt, pdf.lastIndexOf(end) - numberAt).trimmed().toLongLong(&ok);
    return ok && xref >= 0 && xref < at && pdf.mid(int(xref), 4) == "xref";
}

// A PDF file that a painting writes. The toolkit's PDF writer reports no
// failed write and leaves a cut file under the name it was given, so the
// printer writes into a temporary file beside the player's file instead,
// and the player's file is replaced by that PDF only once it is known to be
// whole. The printer has the player's file name back when the job goes.
class PdfFileJob {
public:
    explicit PdfFileJob(QPrinter* printer) : m_printer(printer), m_fileName(printer->outputFileName()) {}

    ~PdfFileJob() {
        if (m_redirected)
            m_printer->setOutputFileName(m_fileName);
    }

    PdfFileJob(const PdfFileJob&) = delete;
    PdfFileJob& operator=(const PdfFileJob&) = delete;

    // Whether painting on `printer` writes a PDF file. The preview paints
    // its pages on the same printer through an engine of its own; only its
    // print command writes the file.
    static bool writesPdfFile(QPrinter* printer) {
        return printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty() &&
               printer->paintEngine() != nullptr && printer->paintEngine()->type() == QPaintEngine::Pdf;
    }

    // Points the printer at the temporary file; false when the player's
    // file cannot be replaced or no file can be made beside it.
    bool start() {
        if (!isReplaceableFile(m_fileName))
            return false;
        const QFileInfo target(m_fileName);
        m_temporary.setFileTemplate(target.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
        if (!m_temporary.open())
            return false;
        m_temporary.close();
        m_printer->setOutputFileName(m_temporary.fileName());
        m_redirected = true;
        return true;
    }

    // After the painter has ended: puts the PDF in place if it is whole. The
    // temporary file goes before the PDF is written under the player's name,
    // so that the export needs room on the disk for one copy, not two.
    bool finish() {
        QFile written(m_temporary.fileName());
        if (!written.open(QIODevice::ReadOnly))
            return false;
        const QByteArray pdf = written.readAll();
        const bool whole = written.error() == QFileDevice::NoError && isWholePdf(pdf);
        written.close();
        m_temporary.remove();
        return whole && writeFileWhole(m_fileName, pdf);
    }

private:
    QPrinter* m_printer;
    const QString m_fileName;
    QTemporaryFile m_temporary;
    bool m_redirected = false;
};

// Draws `board` with its top-left corner at `topLeft`, in the painter's
// device units, so that it measures `sizeMm` on the page. The board is
// recorded as a picture first: a picture plays back as drawing at the
// printer's own resolution, so lines and digits stay sharp and the labels
// stay text, where a widget rendered straight onto a printer reaches the
// page as an image at the resolution the printer was created with.
void drawBoard(QPainter& painter, QWidget* board, QPointF topLeft, QSizeF sizeMm) {
    QPicture picture;
    board->render(&picture, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (picture.widthMM() <= 0 || picture.heightMM() <= 0)
        return;
    painter.translate(topLeft);
    painter.scale(sizeMm.width() / picture.widthMM(), sizeMm.height() / picture.heightMM());
    painter.drawPicture(0, 0, picture);
    painter.resetTransform();
}

}  // namespace

QRectF projectRect(QRectF const& rect, QSizeF const& unitsPerMm) {
    const QPointF topLeft(rect.left() * unitsPerMm.width(), rect.top() * unitsPerMm.height());
    const QPointF bottomRight((rect.left() + rect.width()) * unitsPerMm.width(),
                              (rect.top() + rect.height()) * unitsPerMm.height());
    return QRectF(topLeft, bottomRight);
}

// The observer of a board that reads a file while the current board still
// holds the player's game. It passes every report on to the window and
// counts the cell reports: a board that took the file reports its position
// as the last step of the read exactly when a game is in play. Editing ends
// before that report reaches the tiles, since the game they show goes.
class SudokuWindow::LoadObserver : public eng::BoardObserver {
public:
    explicit LoadObserver(SudokuWindow* window) : m_window(window), m_cellReports(0) {}

    int cellReports() const { return m_cellReports; }

    void onCellsChanged(const std::vector<eng::CellInfo*>* cells) override {
        ++m_cellReports;
        m_window->cancelEditing();
        m_window->onCellsChanged(cells);
    }
    void onNoMoreMoves(const std::vector<eng::CellInfo*>* cells) override { m_window->onNoMoreMoves(cells); }
    void onNoSolution(const std::vector<eng::CellInfo*>* cells, int liniarAddress) override {
        m_window->onNoSolution(cells, liniarAddress);
    }
    void onIncompatibleVersion(int expectedVersion, int actualVersion) override {
        m_window->onIncompatibleVersion(expectedVersion, actualVersion);
    }
    void onWrongValue(int liniarAddress, int value) override { m_window->onWrongValue(liniarAddress, value); }
    void onWrongPotentialToggle(int liniarAddress, int value) override {
        m_window->onWrongPotentialToggle(liniarAddress, value);
    }

private:
    SudokuWindow* m_window;
    int m_cellReports;
};

// Opens a game file. The current game stays until a file has been read into
// a new board that holds a game in play; a cancelled dialog changes nothing,
// and a file that cannot be taken leaves the current game playable after
// its messages. The loaded game runs with an empty pencil-mark rule list.
void SudokuWindow::openGame() {
    if (m_busy != 0 || m_painting)
        return;
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Open File"), QString(), tr("Sudoku files (*.sud)"));
    if (fileName.isEmpty())
        return;
    std::string bytes;
    if (!readGameFile(fileName, bytes) || !loadGame(bytes))
        showInformation(tr("Failed to load game"));
}

// Reads `bytes` into a new board and, when that board holds a game in play,
// makes it the window's board; otherwise the new board goes and nothing of
// the window has changed but the messages the engine's report showed.
bool SudokuWindow::loadGame(const std::string& bytes) {
    LoadObserver observer(this);
    std::unique_ptr<eng::Board> board(new eng::Board(&observer));
    std::istringstream in(bytes, std::ios::in | std::ios::binary);
    bool taken = false;
    {
        BusyScope busy(this);
        taken = board->serialize(in);
    }
    if (!taken || observer.cellReports() == 0)
        return false;

    deleteGame();
    board->setBoardObserver(this);
    m_board = board.release();
    m_gameInPlay = true;
    return true;
}

// Saves the game under the name the player gives, as given. The bytes go
// through a QSaveFile, so an existing file is replaced only by a complete
// new one, and every failure on the way is reported.
void SudokuWindow::saveGame() {
    if (m_board == nullptr || m_busy != 0 || m_painting)
        return;
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Save File"), QString(), tr("Sudoku files (*.sud)"));
    if (fileName.isEmpty())
        return;
    if (!writeGameFile(fileName))
        showInformation(tr("Failed to save game"));
}

bool SudokuWindow::writeGameFile(const QString& fileName) {
    std::ostringstream out(std::ios::out | std::ios::binary);
    bool written = false;
    {
        BusyScope busy(this);
        written = m_board->serialize(out);
    }
    if (!written)
        return false;
    const std::string bytes = out.str();
    return writeFileWhole(fileName, QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size())));
}

// The print command: the options, then one A4 portrait printer with no
// margins handed to the preview, to a PDF file of the player's naming or to
// the print dialog.
void SudokuWindow::printGame() {
    if (m_busy != 0 || m_painting)
        return;
    if (m_printingInfo.exec() != QDialog::Accepted)
        return;

    QPrinter printer(m_printingInfo.useHighResolution() ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    if (m_printingInfo.exportAsPdf())
        printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    if (m_printingInfo.showPrintPreview()) {
        QPrintPreviewDialog preview(&printer, nullptr);
        connect(&preview, SIGNAL(paintRequested(QPrinter*)), this, SLOT(doPainting(QPrinter*)));
        preview.exec();
        return;
    }

    if (m_printingInfo.exportAsPdf()) {
        const QString fileName = QFileDialog::getSaveFileName(this, tr("Save File"), QString(),
                                                              tr("Portable document files (*.pdf)"));
        if (fileName.isEmpty())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        doPainting(&printer);
        return;
    }

    bool accepted = false;
    {
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(tr("Print Document"));
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted)
        doPainting(&printer);
}

// Paints one print job, one page per repetition. A job that generates games
// keeps the player's game first and puts it back when the painting is over,
// so the games made for the pages never replace it. Nothing else may start
// while the painting runs: the board it renders stays the one it made. A
// PDF file is in place, whole, when the painting says nothing.
void SudokuWindow::doPainting(QPrinter* printer) {
    if (m_busy != 0 || m_painting)
        return;
    const PrintingInfo::WhatToPrint whatToPrint = m_printingInfo.whatToPrint();
    const QRectF pageMm = printer->pageRect(QPrinter::Millimeter);
    const QRectF pageDevice = printer->pageRect(QPrinter::DevicePixel);

    BusyScope busy(this);

    // A game that cannot be kept is not put at risk: nothing is generated.
    const bool generates = whatToPrint != PrintingInfo::wtpCurrentGame;
    const bool keepsGame = generates && m_board != nullptr && m_gameInPlay;
    KeptGame keptGame;
    bool kept = true;
    if (keepsGame) {
        std::ostringstream out(std::ios::out | std::ios::binary);
        kept = m_board->serialize(out);
        keptGame.bytes = out.str();
        keptGame.rules = m_board->getCustomPencilmarksRules();
        keptGame.levelText = ui.txtLevel->text();
    }

    std::optional<PdfFileJob> pdfFile;
    if (PdfFileJob::writesPdfFile(printer))
        pdfFile.emplace(printer);

    QPainter painter;
    if (!kept || (pdfFile && !pdfFile->start()) || !painter.begin(printer)) {
        pdfFile.reset();
        showWarning(QStringLiteral("Failed to print."));
        return;
    }
    m_painting = true;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

    for (int i = 0; i < m_printingInfo.getRepeatCount(); ++i) {
        if (i > 0)
            printer->newPage();
        switch (whatToPrint) {
        case PrintingInfo::wtpCurrentGame:
        case PrintingInfo::wtpNewGame:
            printOnePerPage(pageMm, pageDevice, painter, printer);
            break;
        case PrintingInfo::wtpNewTwoGames:
            printTwoPerPage(pageMm, pageDevice, painter);
            break;
        case PrintingInfo::wtpNewFourGames:
            printFourPerPage(pageMm, pageDevice, painter);
            break;
        }
    }
    const bool ended = painter.end() && (!pdfFile || pdfFile->finish());
    pdfFile.reset();  // the temporary file goes before a message stops the player

    if (keepsGame)
        restorePlayersGame(keptGame);
    m_painting = false;
    if (!ended)
        showWarning(QStringLiteral("Failed to print."));
}

// One board 150 x 156 mm, centred across the page and 50 mm below its top.
void SudokuWindow::printOnePerPage(QRectF pageMm, QRectF /*pageDevice*/, QPainter& painter, QPrinter* printer) {
    if (m_printingInfo.whatToPrint() == PrintingInfo::wtpNewGame)
        startPrintedGame(m_printingInfo.getGameLevel());
    const qreal left = pageMm.left() + pageMm.width() * 0.5 - 75;
    const qreal top = pageMm.top() + 50;
    drawBoard(painter, ui.boardWidget, QPointF(left * printer->logicalDpiX() / 25.4, top * printer->logicalDpiY() / 25.4),
              QSizeF(150, 156));
}

// Two boards 100 x 104 mm around the page centre: side by side with 20 mm
// between them on a page wider than high, else one above the other.
void SudokuWindow::printTwoPerPage(QRectF pageMm, QRectF pageDevice, QPainter& painter) {
    const qreal cx = pageMm.left() + pageMm.width() * 0.5;
    const qreal cy = pageMm.top() + pageMm.height() * 0.5;
    QRectF boards[2];
    if (pageMm.width() > pageMm.height()) {
        boards[0] = QRectF(cx - 110, cy - 52, 100, 104);
        boards[1] = QRectF(cx + 10, cy - 52, 100, 104);
    } else {
        boards[0] = QRectF(cx - 50, cy - 114, 100, 104);
        boards[1] = QRectF(cx - 50, cy + 10, 100, 104);
    }
    printGeneratedBoards(boards, 2, pageMm, pageDevice, painter);
}

// Four boards 80 x 83 mm in two rows around the page centre, 15 mm apart
// across and 20 mm down.
void SudokuWindow::printFourPerPage(QRectF pageMm, QRectF pageDevice, QPainter& painter) {
    const qreal cx = pageMm.left() + pageMm.width() * 0.5;
    const qreal cy = pageMm.top() + pageMm.height() * 0.5;
    const QRectF boards[4] = {QRectF(cx - 87.5, cy - 93, 80, 83), QRectF(cx + 7.5, cy - 93, 80, 83),
                              QRectF(cx - 87.5, cy + 10, 80, 83), QRectF(cx + 7.5, cy + 10, 80, 83)};
    printGeneratedBoards(boards, 4, pageMm, pageDevice, painter);
}

// Generates one game for each of the boards (millimetres) and draws it
// there, in drawing order, each right after it was made.
void SudokuWindow::printGeneratedBoards(const QRectF* boardsMm, int count, QRectF pageMm, QRectF pageDevice,
                                        QPainter& painter) {
    const QSizeF unitsPerMm(pageDevice.width() / pageMm.width(), pageDevice.height() / pageMm.height());
    for (int i = 0; i < count; ++i) {
        startPrintedGame(m_printingInfo.getGameLevel());
        drawBoard(painter, ui.boardWidget, projectRect(boardsMm[i], unitsPerMm).topLeft(), boardsMm[i].size());
    }
}

// Generates one printed game on the window's own board and names its level
// under the board, so that the page shows the level it was made at. The
// painting that asks is the command here: it starts the game itself, where
// the guarded new-game command would wait for the painting to end.
void SudokuWindow::startPrintedGame(eng::Board::GameLevel level) {
    startGame(level);
    ui.txtLevel->setText(levelLabelText(level));
}

// Puts the player's game, kept before the printed games replaced it, back
// on a fresh board with the rule list that game had (not the dialog's, whose
// edits may not have been applied), and the level label back to its text.
// The board's report shows the game on the tiles again; the highlight, whose
// colour the printed games' reports took off, goes back on.
void SudokuWindow::restorePlayersGame(const KeptGame& game) {
    deleteGame();
    m_board = new eng::Board(this);
    m_board->setCustomPencilmarksRules(game.rules);
    std::istringstream in(game.bytes, std::ios::in | std::ios::binary);
    m_board->serialize(in);
    ui.txtLevel->setText(game.levelText);
    if (m_highlightedValue != 0)
        highlightValue(m_highlightedValue);
}
