#ifndef MODALDRIVER_H
#define MODALDRIVER_H

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Plays the player's part in the modal dialogs a command opens: it records
// every message box and presses its Yes or its only button, answers each
// file dialog with the next queued name (an empty name cancels it), and
// hands any other modal dialog to `other`. It looks for a new modal widget
// every few milliseconds, also inside the nested event loops of the dialogs
// themselves, and acts from a fresh event so that a dialog it closes may
// open the next one.
class ModalDriver : public QObject {
public:
    struct Box {
        QString title;
        QString text;
    };
    struct FileQuestion {
        QString caption;
        QStringList filters;
        QFileDialog::AcceptMode mode;
    };

    ModalDriver() {
        connect(&m_timer, &QTimer::timeout, this, &ModalDriver::tick);
        m_timer.start(5);
    }

    QStringList fileAnswers;
    std::function<void(QWidget*)> other;

    QList<Box> boxes;
    QList<FileQuestion> fileQuestions;

    // The texts of the program's own message boxes, in the order shown.
    QStringList texts() const {
        QStringList result;
        for (const Box& box : boxes)
            if (box.title == QLatin1String("Sudoku Varno"))
                result << box.text;
        return result;
    }

private:
    void tick() {
        QWidget* widget = QApplication::activeModalWidget();
        if (widget == nullptr || !widget->isVisible() || handled(widget))
            return;
        QPointer<QWidget> guard(widget);
        m_handled.append(guard);

        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            boxes.append({box->windowTitle(), box->text()});
            QAbstractButton* button = box->button(QMessageBox::Yes);
            if (button == nullptr && !box->buttons().isEmpty())
                button = box->buttons().first();
            QTimer::singleShot(0, box, [button] { button->click(); });
            return;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(widget)) {
            fileQuestions.append({dialog->windowTitle(), dialog->nameFilters(), dialog->acceptMode()});
            const QString answer = fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
            QTimer::singleShot(0, dialog, [dialog, answer] {
                if (answer.isEmpty()) {
                    dialog->reject();
                    return;
                }
                // Typed into the name field, as the player would; selectFile()
                // leaves a focused field alone.
                if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    edit->setText(answer);
                else
                    dialog->selectFile(answer);
                static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it
            });
            return;
        }
        if (other)
            QTimer::singleShot(0, widget, [this, guard] {
                if (guard)
                    other(guard);
            });
    }

    // A dialog is handled once each time it is shown: dialogs on the stack
    // come and go at the same address, and a dialog the window keeps comes
    // back at its own. Only the ones still shown count as handled.
    bool handled(QWidget* widget) {
        for (auto it = m_handled.begin(); it != m_handled.end();) {
            if (it->isNull() || !(*it)->isVisible())
                it = m_handled.erase(it);
            else
                ++it;
        }
        for (const QPointer<QWidget>& done : m_handled)
            if (done == widget)
                return true;
        return false;
    }

    QTimer m_timer;
    QList<QPointer<QWidget>> m_handled;
};

#endif  // MODALDRIVER_H
