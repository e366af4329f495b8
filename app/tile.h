#ifndef TILE_H
#define TILE_H

#include <QMetaType>
#include <QString>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QMouseEvent;
class Ui_Tile;

namespace eng {
class CellInfo;
}

// The widget of one board cell. It shows the cell's value in large type or,
// for an empty cell, up to nine small pencil marks, and says everything else
// (given cell, being edited, highlighted digit, just placed, just crossed
// out, refused) through style sheets.
//
// The tile decides nothing about the game. The main window puts each engine
// report on it with updateCellValue(), switches its editing mode and its
// highlight, and listens to its seven signals, which carry the tile's linear
// address (the "index" property). While editing, the tile shows a typed digit
// or a toggled pencil mark at once, then signals; the engine's answer comes
// back through the window before the signal returns. When the engine refuses,
// the window plays one of the two blocking alerts.
//
// The cell's value lives in the value label's text ("0" = no value) and the
// candidate set in the enabled state of the nine mark labels; whether the
// marks are visible is a separate, display-only matter.
class Tile : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int index READ getIndex WRITE setIndex DESIGNABLE true SCRIPTABLE true STORED true)

public:
    // Where an arrow key asks the caret to go.
    enum CaretDirection { dirLeft = 1, dirRight = 2, dirUp = 3, dirDown = 4 };
    // What a digit key does on this tile; set only by the main window.
    enum EditingMode { emNone = 0, emValue = 1, emPencilMarks = 2 };

    explicit Tile(QWidget* parent = nullptr);
    ~Tile() override;

    // The tile's linear address 0..80; -1 until the window's form sets it.
    int getIndex() const;
    void setIndex(int index);

    // Display of engine state
    void updateCellValue(const eng::CellInfo* info, bool justMoved);
    void setShowPotentials(bool show);
    void resetPotentialsStyle();
    void highlightValue(int newValue, int oldValue);
    int getValue() const;
    bool hasValue() const;

    // Editing modes
    void startEditingValue();
    void startEditingPencilMarks();
    EditingMode cancelEditing();

    // Alerts for a refused value or crossing-out; each blocks for 800 ms
    void onWrongValue();
    void onWrongPotentialToggle(int valueToToggle);

signals:
    void leftClicked(int liniarAddress);
    void leftDoubleClicked(int liniarAddress);
    void singlePotentialDoubleClicked(int index, int value);
    void rightClicked(int liniarAddress);
    void valueEdited(int liniarAddress, int value);
    void potentialsEdited(int liniarAddress, int valueToToggle);
    void moveCaret(int liniarAddress, Tile::CaretDirection direction);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void setValueStyle(QLabel* label, const eng::CellInfo* info, bool justMoved);
    void setPotentialStyle(QLabel* label, bool justDisabled);
    int getSinglePOtentialIndex() const;
    void setUserValue(int value);
    void togglePotentialValue(int value);
    const QString& editingStyle() const;

    Ui_Tile* ui;
    QLabel* m_uiPotentials[9];
    QLabel* m_uiVal;
    int m_index;
    bool m_showPotentials;
    EditingMode m_editingMode;
    bool m_highlighted;
    QString m_styleBeforeHighlight;
    // Counts the changes of what the tile shows (updates, showing or hiding
    // the marks), so that a running alert can tell whether the tile still
    // shows what it started on and must not overwrite a newer picture.
    quint32 m_contentRevision;

    static const QString m_kStylePivot;
    static const QString m_kStyleRegular;
    static const QString m_kStyleHighlighted;
    static const QString m_kStyleEditingValue;
    static const QString m_kStyleEditingPencilMarks;
    static const QString m_kStyleWrongValue;
    static const QString m_kMarkersStyleWrongValue1;
    static const QString m_kMarkersStyleWrongValue2;
    static const QString m_kMarkersStyleEditing;
    static const QString m_kMarkersStyleEnabled;
    static const QString m_kMarkersStyleDisabled;
    static const QString m_kMarkersStyleJustDisabled;
    static const QString m_kValueStyleRegular;
    static const QString m_kValueStyleEngineJustMoved;
    static const QString m_kValueStyleUserJustMoved;
};

Q_DECLARE_METATYPE(Tile::CaretDirection)

#endif  // TILE_H
