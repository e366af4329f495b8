#ifndef EVENTRECORDER_H
#define EVENTRECORDER_H

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

// Hands the type of each event that reaches `watched` to `record`, while it
// lives; the event goes on to `watched` as before.
class EventRecorder : public QObject {
public:
    EventRecorder(QObject* watched, std::function<void(QEvent::Type)> record)
        : m_watched(watched), m_record(std::move(record)) {
        m_watched->installEventFilter(this);
    }
    ~EventRecorder() override { m_watched->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        m_record(event->type());
        return false;
    }

private:
    QObject* m_watched;
    std::function<void(QEvent::Type)> m_record;
};

#endif  // EVENTRECORDER_H
