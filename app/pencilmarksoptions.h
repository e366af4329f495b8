#ifndef PENCILMARKSOPTIONS_H
#define PENCILMARKSOPTIONS_H

#include "Rules.h"

#include <QDialog>

#include <list>

class QListWidget;
class QListWidgetItem;
class Ui_PencilMarksOptions;

// The pencil-mark rules dialog: the player moves the sixteen techniques
// between "Available:" and "Selected:" and orders "Selected:", which read top
// to bottom is the rule list the engine applies after every placed value.
// The main window keeps one modeless instance for its whole life, hands
// getCustomRules() to every new board and again when applyRules() arrives,
// and applies a single rule once when applyRule() arrives (a double-click on
// a row). The title's "*" and the Apply button tell that the current board
// has not received the list as shown.
class PencilMarksOptions : public QDialog {
    Q_OBJECT

public:
    explicit PencilMarksOptions(QWidget* parent = nullptr);
    ~PencilMarksOptions() override;

    // The "Selected:" rules from the top row to the bottom row.
    std::list<eng::Rules> getCustomRules() const;

    void setDirty(bool dirty);

signals:
    void applyRule(eng::Rules rule);
    void applyRules();

public slots:
    void addSelectionToDest();
    void addSelectionToSrc();
    void srcItemDoubleClicked(QListWidgetItem* item);
    void dstItemDoubleClicked(QListWidgetItem* item);
    void addItemToDest(QListWidgetItem* item);
    void addItemToSrc(QListWidgetItem* item);
    void moveCurrentItemUp();
    void moveCurrentItemDown();
    void srcSelectionChanged();
    void dstSelectionChanged();
    void apply();

private:
    void moveItem(QListWidgetItem* item, QListWidget* from, QListWidget* to);
    void moveCurrentItem(int offset);

    Ui_PencilMarksOptions* ui;
    QListWidget* m_currentList;  // the list whose selection changed last; null at first
};

#endif  // PENCILMARKSOPTIONS_H
