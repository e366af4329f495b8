#include "tile.h"
#include "ui_tile.h"

#include "CellInfo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QThread>

#include <cassert>

const QString Tile::m_kStylePivot = QStringLiteral("background-color: rgb(245, 245, 245);");
const QString Tile::m_kStyleRegular = QStringLiteral("background-color: white;");
const QString Tile::m_kStyleHighlighted = QStringLiteral("background-color: rgb(255,170,255); color : black;");
const QString Tile::m_kStyleEditingValue = QStringLiteral("background-color: rgb(170, 255, 127);");
const QString Tile::m_kStyleEditingPencilMarks = QStringLiteral("background-color: rgb(94, 174, 255);");
const QString Tile::m_kStyleWrongValue = QStringLiteral(
    "background-color: rgb(170, 255, 127); text-decoration: line-through; "
    "font: 75 24pt \"MS Shell Dlg 2\"; color: rgb(255, 0, 0);");
const QString Tile::m_kMarkersStyleWrongValue1 = QStringLiteral("background-color: black; color: white;");
const QString Tile::m_kMarkersStyleWrongValue2 = QStringLiteral("background-color: red; color: black;");
const QString Tile::m_kMarkersStyleEditing = QStringLiteral("background-color: transparent; color: black;");
const QString Tile::m_kMarkersStyleEnabled =
    QStringLiteral("QLabel { background-color: transparent; color : black; }");
const QString Tile::m_kMarkersStyleDisabled =
    QStringLiteral("QLabel { background-color: transparent; color : rgb(243, 243, 243); }");
const QString Tile::m_kMarkersStyleJustDisabled = QStringLiteral("QLabel { background-color: red;  color : white; }");
const QString Tile::m_kValueStyleRegular = QStringLiteral("QLabel { background-color: transparent; color : black; }");
const QString Tile::m_kValueStyleEngineJustMoved =
    QStringLiteral("QLabel { background-color: transparent; color : blue; }");
const QString Tile::m_kValueStyleUserJustMoved =
    QStringLiteral("QLabel { background-color: transparent; color : blue; }");

namespace {

const QString kNoValue = QStringLiteral("0");

// How long each step of an alert lasts, and how many steps it has.
const unsigned long kAlertStepMs = 200;
const int kAlertSteps = 4;

// Every report updates all 81 tiles, and setting a style sheet makes Qt
// re-polish the widget and its children even when the sheet is the same;
// skipping unchanged sheets keeps a report cheap.
void setSheet(QWidget* widget, const QString& sheet) {
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

// Lets repaints and timers run between the steps of an alert. The player's
// input stays queued until the alert is over, so it cannot start another
// alert or move the caret under this one.
void processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

Tile::Tile(QWidget* parent)
    : QWidget(parent),
      ui(new Ui_Tile),
      m_uiVal(nullptr),
      m_index(-1),
      m_showPotentials(false),
      m_editingMode(emNone),
      m_highlighted(false),
      m_contentRevision(0) {
    ui->setupUi(this);

    QLabel* const marks[9] = {ui->lbl1, ui->lbl2, ui->lbl3, ui->lbl4, ui->lbl5,
                              ui->lbl6, ui->lbl7, ui->lbl8, ui->lbl9};
    for (int i = 0; i < 9; ++i)
        m_uiPotentials[i] = marks[i];
    m_uiVal = ui->lblValue;

    // The tile takes every mouse event itself. Otherwise a press lands on
    // the label under the pointer, and when the value it enters hides that
    // label the toolkit drops the matching release: the release that ends a
    // double click on a single candidate never arrived.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Starting from "shown" makes the switch below do its work: it hides the
    // nine marks and gives them their enabled style.
    m_showPotentials = true;
    setShowPotentials(false);

    m_uiVal->hide();

    // A style sheet set on a widget that is not yet polished is only stored,
    // and the children keep drawing with the sheet they saw before; the
    // given cells of the first game, reported before the window is shown,
    // would keep a white ground. Polished now, every later sheet takes.
    ensurePolished();
}

Tile::~Tile() {
    delete ui;
}

int Tile::getIndex() const {
    return m_index;
}

void Tile::setIndex(int index) {
    m_index = index;
}

// Puts one engine cell record on the tile. A value or a crossed-out
// candidate that this very update brings is drawn in blue or red when the
// update answers the player's own action (justMoved); the next update that
// leaves it unchanged draws it plainly again.
void Tile::updateCellValue(const eng::CellInfo* info, bool justMoved) {
    ++m_contentRevision;

    // The ground of what the tile holds now. A highlighted tile gives this
    // one back when its highlight ends, not the one it had when the
    // highlight began: a new game may have put a given digit where a
    // player's value stood.
    const QString* ground = nullptr;
    if (info->m_valueType == eng::CellInfo::vtPivot)
        ground = &m_kStylePivot;
    else if (m_editingMode == emNone)
        ground = &m_kStyleRegular;
    const bool groundSet = ground != nullptr;
    if (groundSet) {
        setSheet(this, *ground);
        if (m_highlighted)
            m_styleBeforeHighlight = *ground;
    }

    const QString oldText = m_uiVal->text();
    const QString newText = QString::number(info->m_value);
    m_uiVal->setText(newText);
    m_uiVal->setVisible(info->m_value != 0);
    const bool valueChanged = newText != oldText;

    // A highlight belongs to the digit it was put on; when the digit goes,
    // so does the highlight, also on a tile being edited, whose ground the
    // update otherwise leaves alone.
    if (valueChanged && m_highlighted) {
        m_highlighted = false;
        if (!groundSet)
            setStyleSheet(editingStyle());
    }

    if (m_uiVal->isVisible())
        setValueStyle(m_uiVal, info, valueChanged && justMoved);

    for (int d = 1; d <= 9; ++d) {
        QLabel* const mark = m_uiPotentials[d - 1];
        mark->setVisible(info->m_value == 0 && m_showPotentials);
        const bool wasEnabled = mark->isEnabledTo(this);
        mark->setEnabled(info->isPotentialValue(d));
        if (mark->isVisible())
            setPotentialStyle(mark, justMoved && mark->isEnabledTo(this) != wasEnabled);
    }
}

void Tile::setValueStyle(QLabel* label, const eng::CellInfo* info, bool justMoved) {
    if (justMoved && info->m_valueType == eng::CellInfo::vtEngineMove)
        setSheet(label, m_kValueStyleEngineJustMoved);
    else if (justMoved && info->m_valueType == eng::CellInfo::vtUserMove)
        setSheet(label, m_kValueStyleUserJustMoved);
    else
        setSheet(label, m_kValueStyleRegular);
}

// A candidate that comes back is black at once; only a removal can be red.
void Tile::setPotentialStyle(QLabel* label, bool justDisabled) {
    if (label->isEnabledTo(this))
        setSheet(label, m_kMarkersStyleEnabled);
    else if (justDisabled)
        setSheet(label, m_kMarkersStyleJustDisabled);
    else
        setSheet(label, m_kMarkersStyleDisabled);
}

void Tile::setShowPotentials(bool show) {
    if (show == m_showPotentials)
        return;
    m_showPotentials = show;
    ++m_contentRevision;
    if (m_uiVal->text() != kNoValue)
        return;
    for (QLabel* mark : m_uiPotentials) {
        mark->setVisible(show);
        setPotentialStyle(mark, false);
    }
}

void Tile::resetPotentialsStyle() {
    for (QLabel* mark : m_uiPotentials)
        setPotentialStyle(mark, false);
}

// Ends the highlight of oldValue and starts that of newValue (0 = none) on
// this tile. Called with the same digit twice, it restarts the highlight,
// which brings the colour back after an update took it off.
void Tile::highlightValue(int newValue, int oldValue) {
    if (oldValue != 0 && getValue() == oldValue && m_highlighted) {
        setStyleSheet(m_styleBeforeHighlight);
        m_highlighted = false;
    }
    if (newValue != 0 && getValue() == newValue) {
        if (!m_highlighted)
            m_styleBeforeHighlight = styleSheet();
        setStyleSheet(m_kStyleHighlighted);
        m_highlighted = true;
    }
}

int Tile::getValue() const {
    return m_uiVal->text().toInt();
}

// Rests on the text alone: the wrong-value alert blinks the label while the
// refused digit is still its text.
bool Tile::hasValue() const {
    return m_uiVal->text() != kNoValue;
}

void Tile::startEditingValue() {
    setStyleSheet(m_kStyleEditingValue);
    m_editingMode = emValue;
    setFocus(Qt::OtherFocusReason);
}

void Tile::startEditingPencilMarks() {
    setStyleSheet(m_kStyleEditingPencilMarks);
    m_editingMode = emPencilMarks;
    setFocus(Qt::OtherFocusReason);
}

// Ends editing and reports the mode the tile had. A highlighted tile stays
// pink and turns white, not back to the editing colour, when the highlight
// ends.
Tile::EditingMode Tile::cancelEditing() {
    const EditingMode mode = m_editingMode;
    if (m_highlighted) {
        m_styleBeforeHighlight = m_kStyleRegular;
        setStyleSheet(m_kStyleHighlighted);
    } else {
        setStyleSheet(m_kStyleRegular);
    }
    m_editingMode = emNone;
    return mode;
}

void Tile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit leftClicked(m_index);
    else if (event->button() == Qt::RightButton)
        emit rightClicked(m_index);
}

// A double click on an empty cell with a single candidate left offers that
// candidate as the value, whichever button made it.
void Tile::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit leftDoubleClicked(m_index);
    if (m_uiVal->text() == kNoValue && m_showPotentials) {
        const int single = getSinglePOtentialIndex();
        if (single != -1)
            emit singlePotentialDoubleClicked(m_index, single + 1);
    }
}

// Position 0..8 of the only enabled mark, or -1 when none or several are.
int Tile::getSinglePOtentialIndex() const {
    int found = -1;
    for (int i = 0; i < 9; ++i) {
        if (!m_uiPotentials[i]->isEnabledTo(this))
            continue;
        if (found != -1)
            return -1;
        found = i;
    }
    return found;
}

// While the tile is edited, arrows move the caret and a digit on an empty
// tile enters a value or toggles a mark; the tile shows the change before it
// signals. Every other key is left to the parent widgets.
void Tile::keyReleaseEvent(QKeyEvent* event) {
    if (m_editingMode == emNone) {
        QWidget::keyReleaseEvent(event);
        return;
    }

    switch (event->key()) {
    case Qt::Key_Left:
        emit moveCaret(m_index, dirLeft);
        return;
    case Qt::Key_Right:
        emit moveCaret(m_index, dirRight);
        return;
    case Qt::Key_Up:
        emit moveCaret(m_index, dirUp);
        return;
    case Qt::Key_Down:
        emit moveCaret(m_index, dirDown);
        return;
    default:
        break;
    }

    if (!hasValue()) {
        bool ok = false;
        const int digit = event->text().toInt(&ok, 10);
        if (ok && digit >= 1 && digit <= 9) {
            if (m_editingMode == emValue) {
                setUserValue(digit);
                emit valueEdited(m_index, digit);
                return;
            }
            if (m_editingMode == emPencilMarks) {
                togglePotentialValue(digit);
                emit potentialsEdited(m_index, digit);
                return;
            }
        }
    }
    QWidget::keyReleaseEvent(event);
}

// Shows a typed digit before the engine has answered; the engine's update
// gives it its style.
void Tile::setUserValue(int value) {
    m_uiVal->setText(QString::number(value));
    m_uiVal->show();
    for (QLabel* mark : m_uiPotentials)
        mark->hide();
}

// Flips a mark's visibility before the engine has answered; whether the
// digit is still a candidate is for the engine's update to say.
void Tile::togglePotentialValue(int value) {
    QLabel* const mark = m_uiPotentials[value - 1];
    mark->setVisible(mark->isHidden());
}

// The ground of a tile in its current editing mode, for when something
// temporary (a highlight, an alert) comes off it.
const QString& Tile::editingStyle() const {
    switch (m_editingMode) {
    case emValue:
        return m_kStyleEditingValue;
    case emPencilMarks:
        return m_kStyleEditingPencilMarks;
    default:
        return m_kStyleRegular;
    }
}

// The engine refused the value: the digit blinks crossed out in red for
// 800 ms, then the tile is empty again and waits for another digit. If an
// update arrived meanwhile (a new game, a retraction) it is left standing,
// and only the alert's own colouring comes off.
void Tile::onWrongValue() {
    const quint32 startRevision = m_contentRevision;
    setStyleSheet(m_kStyleWrongValue);
    for (int step = 0; step < kAlertSteps; ++step) {
        processPendingEvents();
        // The step is painted before the thread sleeps through it. A label
        // shown again asks for its paint through two posted events, the
        // first posting the second, and one round of events delivers only
        // the first: the paint would come after the next flip had hidden it.
        repaint();
        QThread::msleep(kAlertStepMs);
        if (m_contentRevision == startRevision)
            m_uiVal->setHidden(!m_uiVal->isHidden());
    }

    if (m_contentRevision == startRevision) {
        m_uiVal->setText(kNoValue);
        m_uiVal->hide();
        m_highlighted = false;
        for (QLabel* mark : m_uiPotentials)
            mark->setVisible(m_showPotentials);
    } else {
        m_uiVal->setVisible(hasValue());
    }
    // Ending editing (a caret move) has already replaced the alert's sheet.
    if (styleSheet() == m_kStyleWrongValue)
        setStyleSheet(editingStyle());
}

// The engine refused to cross out a pencil mark: the mark, hidden by the
// keystroke, comes back and flashes red and black for 800 ms, then stays
// shown in black. An update that arrived meanwhile is left standing.
void Tile::onWrongPotentialToggle(int valueToToggle) {
    assert(valueToToggle >= 1 && valueToToggle <= 9 && "a pencil mark is a digit 1..9");
    QLabel* const mark = m_uiPotentials[valueToToggle - 1];
    assert(mark->isEnabledTo(this) && "wrong potential errors can happen only at remove");

    // With the marks switched off while the tile was edited, the keystroke
    // showed this one mark alone; it goes back into hiding with the others.
    const quint32 startRevision = m_contentRevision;
    mark->setVisible(m_showPotentials);
    for (int step = 0; step < kAlertSteps; ++step) {
        if (m_contentRevision == startRevision)
            mark->setStyleSheet(step % 2 == 0 ? m_kMarkersStyleWrongValue2 : m_kMarkersStyleWrongValue1);
        processPendingEvents();
        QThread::msleep(kAlertStepMs);
    }

    if (m_contentRevision == startRevision) {
        mark->setVisible(m_showPotentials);
        mark->setStyleSheet(m_kMarkersStyleEditing);
    } else if (mark->styleSheet() == m_kMarkersStyleWrongValue1 ||
               mark->styleSheet() == m_kMarkersStyleWrongValue2) {
        setPotentialStyle(mark, false);
    }
}
