#include "pencilmarksoptions.h"

#include "ui_pencilmarksoptions.h"

#include <QFont>
#include <QFontMetricsF>
#include <QIcon>
#include <QList>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPainterPath>
#include <QPushButton>
#include <QString>
#include <QVariant>

namespace {

struct RuleRow {
    const char* text;
    eng::Rules rule;
    const char* icon;
    bool selected;  // starts in "Selected:" rather than "Available:"
};

// The rows in the order they are created; each list keeps this order at first.
const RuleRow kRuleRows[] = {
    {"00. Singles Row Only", eng::rlSinglesRowOnly, ":/Sudoku/Resources/blue_very_easy.png", false},
    {"01. Singles Col Only", eng::rlSinglesColOnly, ":/Sudoku/Resources/blue_very_easy.png", false},
    {"02. Singles Square Only", eng::rlSinglesSquareOnly, ":/Sudoku/Resources/blue_very_easy.png", false},
    {"03. Singles Row + Col Only", eng::rlSinglesRowColOnly, ":/Sudoku/Resources/blue_very_easy.png", false},
    {"04. Singles", eng::rlSingles, ":/Sudoku/Resources/blue-easy.png", true},
    {"05. Doubles", eng::rlDoubles, ":/Sudoku/Resources/blue_normal.png", false},
    {"06. Triples", eng::rlTriples, ":/Sudoku/Resources/blue_hard.png", false},
    {"07. Quads", eng::rlQuads, ":/Sudoku/Resources/blue_hard.png", false},
    {"08. Transitive Doubles", eng::rlTransitiveDoubles, ":/Sudoku/Resources/blue_hard.png", false},
    {"09. Locked by Rows", eng::rlLockedByRows, ":/Sudoku/Resources/blue_hard.png", false},
    {"10. Locked by Cols", eng::rlLockedByCols, ":/Sudoku/Resources/blue_hard.png", false},
    {"11. Locked by Squares", eng::rlLockedBySquares, ":/Sudoku/Resources/blue_hard.png", false},
    {"12. Hidden Singles", eng::rlHiddenSingles, ":/Sudoku/Resources/blue_hard.png", false},
    {"13. Hidden Doubles", eng::rlHiddenDoubles, ":/Sudoku/Resources/blue_hard.png", false},
    {"14. Hidden Triples", eng::rlHiddenTriples, ":/Sudoku/Resources/blue_hard.png", false},
    {"15. Hidden Quads", eng::rlHiddenQuads, ":/Sudoku/Resources/blue_hard.png", false},
};

// Modifier letters stand high in their line, and a button centres the line,
// not the ink. Padding moves the text down by as far as its ink stands above
// the middle of the line, and takes as much off the bottom, so that the ink
// sits in the middle of the button; padding alone keeps the style's bevel.
void centreTextInk(QPushButton* button) {
    const QFont font = button->font();
    const QFontMetricsF metrics(font);
    QPainterPath ink;
    ink.addText(0, 0, font, button->text());
    const qreal lineMiddle = (metrics.descent() - metrics.ascent()) / 2;
    const int drop = qRound(lineMiddle - ink.boundingRect().center().y());
    if (drop != 0)
        button->setStyleSheet(
            QStringLiteral("QPushButton { padding-top: %1px; padding-bottom: %2px; }").arg(drop).arg(-drop));
}

eng::Rules ruleOf(const QListWidgetItem* item) {
    return static_cast<eng::Rules>(item->data(Qt::UserRole).toInt());
}

}  // namespace

PencilMarksOptions::PencilMarksOptions(QWidget* parent)
    : QDialog(parent), ui(new Ui_PencilMarksOptions), m_currentList(nullptr) {
    ui->setupUi(this);

    // The up and down arrows are modifier letters, drawn a few pixels tall
    // in the dialog's font; in bold at twice its size they stand about as
    // tall as the ">>" beside them, whatever font the desktop gives, sized
    // in points or in pixels.
    for (QPushButton* button : {ui->btnUp, ui->btnDown}) {
        QFont font = button->font();
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 2);
        else
            font.setPixelSize(font.pixelSize() * 2);
        font.setBold(true);
        button->setFont(font);
        centreTextInk(button);
    }

    for (const RuleRow& row : kRuleRows) {
        auto* item = new QListWidgetItem(QIcon(QString::fromLatin1(row.icon)), QString::fromLatin1(row.text));
        item->setData(Qt::UserRole, static_cast<int>(row.rule));
        (row.selected ? ui->lstDest : ui->lstSrc)->addItem(item);
    }

    setDirty(false);
    connect(ui->buttonBox->button(QDialogButtonBox::Apply), SIGNAL(clicked()), this, SLOT(apply()));
}

PencilMarksOptions::~PencilMarksOptions() {
    delete ui;
}

std::list<eng::Rules> PencilMarksOptions::getCustomRules() const {
    std::list<eng::Rules> rules;
    for (int row = 0; row < ui->lstDest->count(); ++row)
        rules.push_back(ruleOf(ui->lstDest->item(row)));
    return rules;
}

void PencilMarksOptions::setDirty(bool dirty) {
    setWindowTitle(dirty ? QStringLiteral("Pencil Marks Options*") : QStringLiteral("Pencil Marks Options"));
    ui->buttonBox->setEnabled(dirty);
}

void PencilMarksOptions::addSelectionToDest() {
    const QList<QListWidgetItem*> items = ui->lstSrc->selectedItems();
    for (QListWidgetItem* item : items)
        addItemToDest(item);
}

void PencilMarksOptions::addSelectionToSrc() {
    const QList<QListWidgetItem*> items = ui->lstDest->selectedItems();
    for (QListWidgetItem* item : items)
        addItemToSrc(item);
}

void PencilMarksOptions::srcItemDoubleClicked(QListWidgetItem* item) {
    emit applyRule(ruleOf(item));
}

void PencilMarksOptions::dstItemDoubleClicked(QListWidgetItem* item) {
    emit applyRule(ruleOf(item));
}

void PencilMarksOptions::addItemToDest(QListWidgetItem* item) {
    moveItem(item, ui->lstSrc, ui->lstDest);
}

void PencilMarksOptions::addItemToSrc(QListWidgetItem* item) {
    moveItem(item, ui->lstDest, ui->lstSrc);
}

void PencilMarksOptions::moveCurrentItemUp() {
    moveCurrentItem(-1);
}

void PencilMarksOptions::moveCurrentItemDown() {
    moveCurrentItem(+1);
}

void PencilMarksOptions::srcSelectionChanged() {
    m_currentList = ui->lstSrc;
}

void PencilMarksOptions::dstSelectionChanged() {
    m_currentList = ui->lstDest;
}

void PencilMarksOptions::apply() {
    emit applyRules();
    setDirty(false);
}

// An item that is not in `from` (or none at all) is left alone, so a stray
// call can neither duplicate a row nor mark the dialog dirty for nothing.
void PencilMarksOptions::moveItem(QListWidgetItem* item, QListWidget* from, QListWidget* to) {
    const int row = item ? from->row(item) : -1;
    if (row < 0)
        return;
    to->addItem(from->takeItem(row));
    setDirty(true);
}

// Moves the current row of the list touched last one place up (-1) or down
// (+1). Only the order of "Selected:" matters to the engine, so only that
// list becomes dirty. The list gets the focus back even when nothing moved,
// so the player can go on with the keyboard.
void PencilMarksOptions::moveCurrentItem(int offset) {
    if (!m_currentList)
        return;
    const int row = m_currentList->currentRow();
    const int target = row + offset;
    // A list can have rows but no current row; then there is nothing to move.
    if (row >= 0 && target >= 0 && target < m_currentList->count()) {
        QListWidgetItem* item = m_currentList->takeItem(row);
        m_currentList->insertItem(target, item);
        m_currentList->setCurrentRow(target);
        item->setSelected(true);
        if (m_currentList == ui->lstDest)
            setDirty(true);
    }
    m_currentList->setFocus();
}
