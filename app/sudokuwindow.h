#ifndef SUDOKUWINDOW_H
#define SUDOKUWINDOW_H

#include "Board.h"
#include "BoardObserver.h"
#include "Rules.h"
#include "pencilmarksoptions.h"
#include "printinginfo.h"
#include "tile.h"
#include "ui_sudokuwindow.h"

#include <QMainWindow>
#include <QRectF>
#include <QSizeF>
#include <QSound>

#include <list>
#include <string>
#include <vector>

class QCloseEvent;
class QPainter;
class QPrinter;

namespace eng {
class CellInfo;
}

// The main window and the mediator of the game. It owns the engine's board
// and is that board's observer: the 81 tiles report what the player did
// through their signals, the window turns that into one engine call, and the
// engine's reports come back through the observer operations, which the
// window hands to all 81 tiles at once. It also keeps the caret (the one tile
// being edited), the highlighted digit and the completion run, and starts
// every new game on a new board.
//
// Engine calls never nest: while an engine call, a report, a tile's alert,
// the completion run or a generation is on the stack, the window processes
// pending events without user input, and every slot that would call the
// engine or replace the board returns at once. The completion run drops the
// input it held back before its message, all but a close request, which it
// carries out after the message.
class SudokuWindow : public QMainWindow, public eng::BoardObserver {
    Q_OBJECT

public:
    explicit SudokuWindow(QWidget* parent = nullptr);
    ~SudokuWindow() override;

    // Starts a game at `level` on a new board; asks first unless `noConfirm`
    // is true or no board exists yet. Returns false when it started nothing:
    // the player said No, or other work was still on the stack.
    bool newGame(eng::Board::GameLevel level, bool noConfirm);
    // Ends editing and deletes the board.
    void deleteGame();

    // The address the caret moves to from `liniarAddress` in `direction`:
    // left and right run in reading order, up and down run through the
    // columns and wrap into the neighbouring column; -1 past either end.
    static int getNextLiniarAddress(int liniarAddress, Tile::CaretDirection direction);

    // eng::BoardObserver
    void onCellsChanged(const std::vector<eng::CellInfo*>* cells) override;
    void onNoMoreMoves(const std::vector<eng::CellInfo*>* cells) override;
    void onNoSolution(const std::vector<eng::CellInfo*>* cells, int liniarAddress) override;
    void onIncompatibleVersion(int expectedVersion, int actualVersion) override;
    void onWrongValue(int liniarAddress, int value) override;
    void onWrongPotentialToggle(int liniarAddress, int value) override;

public slots:
    // The tiles' signals.
    void tileLeftClicked(int index);
    void tileSinglePotentialDoubleClicked(int index, int value);
    void tileRightClicked(int index);
    void tileValueEdited(int liniarAddress, int value);
    void tilePotentialsEdited(int liniarAddress, int valueToToggle);
    void tileMoveCaret(int liniarAddress, Tile::CaretDirection direction);

    // Game files.
    void openGame();
    void saveGame();

    // Printing.
    void printGame();

    // Moves.
    void retractMove();
    void makeMove();

    void about();

    // New games.
    void newGameCompleted();
    void newGameVeryEasy();
    void newGameEasy();
    void newGameMedium();
    void newGameHard();
    void newGameUserEdit();

    // View.
    void viewToolbar(bool checked);
    void viewStatusbar(bool checked);
    void viewPencilMarks(bool checked);
    void viewPencilMarksOptions();

    // The pencil-mark rules dialog.
    void applyPencilmarksRule(eng::Rules rule);
    void applyPencilmarksRules();

    void doPainting(QPrinter* printer);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TestSudokuWindow;

    // Counts the work in progress (engine calls, reports, the completion
    // run) for as long as it is on the stack.
    class BusyScope {
    public:
        explicit BusyScope(SudokuWindow* window);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        SudokuWindow* m_window;
    };

    // True when the board holds a game in play and no other work is on the
    // stack, so that the player's actions may reach the engine.
    bool canPlay() const;
    // Runs a new-game slot: the game, then the level label.
    void startNewGame(eng::Board::GameLevel level);
    // Replaces the board by a new one with the player's rule list and starts
    // a game at `level` on it; says so when the generation fails.
    void startGame(eng::Board::GameLevel level);

    void startEditingValue(int index);
    void startEditingPencilMarks(int index);
    Tile::EditingMode cancelEditing();
    void highlightValue(int value);
    void toggleHighlighting(int value);
    void resetPotentialsStyle();
    void gameCompleted();
    void updateCellValue(eng::CellInfo* info, bool justMoved);
    void updateCellValues(const std::vector<eng::CellInfo*>* cells, bool justMoved);
    void showWarning(const QString& text);
    void showInformation(const QString& text);
    void playWrongMoveSound();

    // Game files: a file is read whole into memory, then into a new board;
    // only a board that took the file and holds a game in play replaces the
    // current one. A save replaces the file whole or not at all.
    class LoadObserver;
    bool loadGame(const std::string& bytes);
    bool writeGameFile(const QString& fileName);

    // Printing: the three page layouts, the boards they generate, and the
    // player's game put back, as it was shown and with its own rule list,
    // when a painting that generated games is over.
    struct KeptGame {
        std::string bytes;
        std::list<eng::Rules> rules;
        QString levelText;
    };
    void printOnePerPage(QRectF pageMm, QRectF pageDevice, QPainter& painter, QPrinter* printer);
    void printTwoPerPage(QRectF pageMm, QRectF pageDevice, QPainter& painter);
    void printFourPerPage(QRectF pageMm, QRectF pageDevice, QPainter& painter);
    void printGeneratedBoards(const QRectF* boardsMm, int count, QRectF pageMm, QRectF pageDevice,
                              QPainter& painter);
    void startPrintedGame(eng::Board::GameLevel level);
    void restorePlayersGame(const KeptGame& game);

    Ui_SudokuWindowClass ui;
    Tile* m_tiles[81];
    eng::Board* m_board;
    PrintingInfo m_printingInfo;
    PencilMarksOptions m_pencilMarksOptions;
    int m_editingAddress;
    bool m_userAction;
    int m_highlightedValue;
    // The board holds a game in play: a game was started or read and its
    // cells were reported.
    bool m_gameInPlay;
    int m_busy;
    // A painting is on the stack; it lets its own new games through while
    // every other command, and a second painting, stays out.
    bool m_painting = false;
    // The completion run is on the stack, and a close was asked for during
    // it; the close waits for the run's message.
    bool m_completing = false;
    bool m_closeAfterCompletion = false;
    // The one sound of every refusal, loaded once.
    QSound m_wrongMoveSound;
};

// The rectangle `rect`, given in millimetres, in the device units of a page
// with `unitsPerMm` device units per millimetre across and down.
QRectF projectRect(QRectF const& rect, QSizeF const& unitsPerMm);

#endif  // SUDOKUWINDOW_H
