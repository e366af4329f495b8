#ifndef PRINTINGINFO_H
#define PRINTINGINFO_H

#include "Board.h"

#include <QDialog>

class Ui_PrintingInfoClass;

// The print options: what to print, how many pages, the level of generated
// games, and whether to export a PDF, preview first or print at high
// resolution. The main window keeps one instance for the whole run, shows it
// modally at every print command and, when it was accepted, reads the
// choices through the accessors below. The dialog acts on nothing itself and
// keeps whatever the player set, OK or Cancel, for the next command.
class PrintingInfo : public QDialog {
    Q_OBJECT

public:
    // One value for each of the four radio buttons, top to bottom.
    enum WhatToPrint {
        wtpCurrentGame = 0,
        wtpNewGame = 1,
        wtpNewTwoGames = 2,
        wtpNewFourGames = 3
    };

    explicit PrintingInfo(QWidget* parent = nullptr);
    ~PrintingInfo() override;

    // The player's choices, read from the controls on every call.
    WhatToPrint whatToPrint() const;
    int getRepeatCount() const;
    eng::Board::GameLevel getGameLevel() const;
    bool exportAsPdf() const;
    bool showPrintPreview() const;
    bool useHighResolution() const;

private:
    Ui_PrintingInfoClass* ui;
};

#endif  // PRINTINGINFO_H
