#include "sudokuwindow.h"

#include "CellInfo.h"
#include "aboutdialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QMetaType>
#include <QSound>
#include <QThread>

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
      m_busy(0) {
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

void SudokuWindow::closeEvent(QCloseEvent* event) {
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
    return true;
}

void SudokuWindow::deleteGame() {
    cancelEditing();
    if (m_board != nullptr) {
        delete m_board;
        m_board = nullptr;
    }
    m_gameInPlay = false;
}

void SudokuWindow::startNewGame(eng::Board::GameLevel level, const char* labelText) {
    if (newGame(level, false))
        ui.txtLevel->setText(QString::fromLatin1(labelText));
}

void SudokuWindow::newGameCompleted() {
    startNewGame(eng::Board::lvlCompleted, "difficulty: none");
}

void SudokuWindow::newGameVeryEasy() {
    startNewGame(eng::Board::lvlVeryEasy, "difficulty: Very Easy");
}

void SudokuWindow::newGameEasy() {
    startNewGame(eng::Board::lvlEasy, "difficulty: Easy");
}

void SudokuWindow::newGameMedium() {
    startNewGame(eng::Board::lvlMedium, "difficulty: Medium");
}

void SudokuWindow::newGameHard() {
    startNewGame(eng::Board::lvlHard, "difficulty: Hard");
}

void SudokuWindow::newGameUserEdit() {
    startNewGame(eng::Board::lvlUsrEdit, "difficulty: user edit");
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
// message. The run blocks for 2.7 seconds, repainting between the steps.
void SudokuWindow::gameCompleted() {
    BusyScope busy(this);
    highlightValue(0);
    for (int v = 1; v <= 9; ++v) {
        highlightValue(v);
        processPendingEventsHoldingInput();
        QThread::msleep(kCompletionStepMs);
    }
    highlightValue(0);
    showInformation(tr("Congratulations!"));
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

void SudokuWindow::playWrongMoveSound() {
    QSound::play(QString::fromLatin1(kWrongMoveSound));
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

void SudokuWindow::openGame() {}

void SudokuWindow::saveGame() {}

void SudokuWindow::printGame() {}

void SudokuWindow::doPainting(QPrinter* /*printer*/) {}
