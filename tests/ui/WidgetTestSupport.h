#pragma once

// Stand-ins that widget tests put in place of the shell and the error box.

#include "UApplication.h"
#include "UShell.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QStringList>

#include <utility>
#include <vector>

// An amount's text written with "." and "," as zh_CN writes them, in the
// test's locale: "." becomes its decimal separator and "," its group separator.
inline QString Localized(const QString& text)
{
    const QLocale locale;
    QString out;
    for (const QChar c : text)
        out += c == u'.' ? locale.decimalPoint() : c == u',' ? locale.groupSeparator() : QString(c);
    return out;
}

// One key event as the platform delivers it, repeats of a held key included.
inline void SendKey(QWidget* widget, QEvent::Type type, Qt::Key key, bool autoRepeat,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(widget, &event);
}

// What a key held down sends once the platform starts repeating it: pairs of
// a repeated release and a repeated press.
inline void RepeatKey(QWidget* widget, Qt::Key key,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (int i = 0; i < 3; ++i) {
        SendKey(widget, QEvent::KeyRelease, key, true, modifiers);
        SendKey(widget, QEvent::KeyPress, key, true, modifiers);
    }
}

// Counts a button's clicks while it lives.
class TClickCount
{
public:
    explicit TClickCount(QAbstractButton* button)
    {
        QObject::connect(button, &QAbstractButton::clicked, &context, [this] { ++clicks; });
    }

    int clicks = 0;

private:
    QObject context;
};

// Enter and the keypad's Enter press a focused button once, when let go
// however long held.
inline void ExpectEnterPressesOnce(QAbstractButton* button)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> enters[] = {
        {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : enters) {
        SCOPED_TRACE(button->objectName().toStdString() + (key == Qt::Key_Enter ? " keypad" : ""));
        TClickCount count(button);
        button->setFocus();
        SendKey(button, QEvent::KeyPress, key, false, modifiers);
        RepeatKey(button, key, modifiers);
        EXPECT_EQ(count.clicks, 0);
        SendKey(button, QEvent::KeyRelease, key, false, modifiers);
        EXPECT_EQ(count.clicks, 1);
    }
}

// Records every shell request while it lives.
class TRecordingShell
{
public:
    TRecordingShell()
        : previous(TShell::SetHandler(
              [this](const TShell::TRequest& request) { requests.push_back(request); }))
    {
    }
    ~TRecordingShell() { TShell::SetHandler(std::move(previous)); }
    TRecordingShell(const TRecordingShell&) = delete;
    TRecordingShell& operator=(const TRecordingShell&) = delete;

    std::vector<TShell::TRequest> requests;

private:
    TShell::THandler previous;
};

// Collects what would be shown in the error box while it lives.
class TErrorCapture
{
public:
    TErrorCapture()
        : previous(TApplication::SetErrorReporter(
              [this](const QString& message) { messages.append(message); }))
    {
    }
    ~TErrorCapture() { TApplication::SetErrorReporter(std::move(previous)); }
    TErrorCapture(const TErrorCapture&) = delete;
    TErrorCapture& operator=(const TErrorCapture&) = delete;

    QStringList messages;

private:
    TApplication::TErrorReporter previous;
};

// Records the modal dialogs shown while it lives, instead of failing the test.
class TDialogCapture
{
public:
    struct TShown
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    TDialogCapture() : previous(current) { current = this; }
    ~TDialogCapture() { current = previous; }
    TDialogCapture(const TDialogCapture&) = delete;
    TDialogCapture& operator=(const TDialogCapture&) = delete;

    static TDialogCapture* Current() { return current; }

    std::vector<TShown> shown;

private:
    TDialogCapture* previous;
    static inline TDialogCapture* current = nullptr;
};
