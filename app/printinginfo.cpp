/*
 * Fills the level combo box from a fixed table, storing each level's enum value as the item's
 * data, and starts it at Very Easy. The accessors read the radio buttons, repeat count, combo box
 * and check boxes afresh on each call, so they return the controls as they stand.
 */
#include "printinginfo.h"

#include "ui_printinginfo.h"

#include <QIcon>
#include <QString>
#include <QVariant>

#include <cassert>

namespace {

// User edit is not offered for printing.
struct LevelItem {
    const char* text;
    eng::Board::GameLevel level;
};

// The combo rows in display order; a row's index here is its index in the combo box, which
// kDefaultLevelIndex depends on.
const LevelItem kLevelItems[] = {
    {"Completed", eng::Board::lvlCompleted},
    {"Very Easy", eng::Board::lvlVeryEasy},
    {"Easy", eng::Board::lvlEasy},
    {"Medium", eng::Board::lvlMedium},
    {"Hard", eng::Board::lvlHard},
};

const int kDefaultLevelIndex = 1;  // "Very Easy"

}  // namespace

PrintingInfo::PrintingInfo(QWidget* parent) : QDialog(parent), ui(new Ui_PrintingInfoClass) {
    ui->setupUi(this);
    for (const LevelItem& item : kLevelItems)
        ui->cmbGamesLevel->addItem(QIcon(), QString::fromLatin1(item.text), static_cast<int>(item.level));
    // Runs after the loop, since the index has to name an item that already exists.
    ui->cmbGamesLevel->setCurrentIndex(kDefaultLevelIndex);
}

PrintingInfo::~PrintingInfo() {
    delete ui;
}

PrintingInfo::WhatToPrint PrintingInfo::whatToPrint() const {
    if (ui->radCurrentGame->isChecked())
        return wtpCurrentGame;
    if (ui->radNewGame->isChecked())
        return wtpNewGame;
    if (ui->radNewTwoGames->isChecked())
        return wtpNewTwoGames;
    if (ui->radNewFourGames->isChecked())
        return wtpNewFourGames;
    // The buttons are exclusive and one starts checked, so one always is.
    assert(false && "unexpected WhatToPrint option");
    // Reached only when no button is checked and the assert is compiled out.
    return wtpCurrentGame;
}

int PrintingInfo::getRepeatCount() const {
    return ui->repeatCount->value();
}

// The level comes from the item's data, never from its text.
eng::Board::GameLevel PrintingInfo::getGameLevel() const {
    // addItem stored the level as an int under UserRole; with no current item the empty QVariant
    // converts to 0.
    return static_cast<eng::Board::GameLevel>(ui->cmbGamesLevel->currentData(Qt::UserRole).toInt());
}

bool PrintingInfo::exportAsPdf() const {
    return ui->chkExportToPdf->isChecked();
}

bool PrintingInfo::showPrintPreview() const {
    return ui->chkShowPrintPreview->isChecked();
}

bool PrintingInfo::useHighResolution() const {
    return ui->chkHighResolution->isChecked();
}
