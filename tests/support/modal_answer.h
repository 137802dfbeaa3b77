// Answers the next modal dialog of a test, which runs its own event loop, once it shows.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace kelvara::test {

// Polls for modal widgets from the event loop a dialog runs and hands each new one to the next
// answer, remembering the texts it showed. Stops looking when destroyed or out of answers.
class ModalAnswer {
public:
    using Answer = std::function<void(QWidget*)>;

    explicit ModalAnswer(QList<Answer> answers) : m_answers(std::move(answers))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible() || dialog == m_last)
                return;
            m_last = dialog;
            QStringList texts;
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    texts << label->text();
            m_texts.append(texts);
            m_titles.append(dialog->windowTitle());
            const Answer answer = m_answers.takeFirst();
            if (m_answers.isEmpty())
                m_timer.stop();
            answer(dialog);
        });
        m_timer.start();
    }
    explicit ModalAnswer(Answer answer) : ModalAnswer(QList<Answer>{std::move(answer)}) {}

    // How many dialogs were answered.
    qsizetype shown() const { return m_texts.size(); }
    QString title(qsizetype i = 0) const { return m_titles.value(i); }
    // The non-empty texts of the labels of the i-th dialog.
    QStringList texts(qsizetype i = 0) const { return m_texts.value(i); }

private:
    QList<Answer> m_answers;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    QList<QString> m_titles;
    QList<QStringList> m_texts;
};

// Clicks the dialog's button of that text, after running `before` when given.
inline ModalAnswer::Answer clickButton(const QString& text, std::function<void()> before = {})
{
    return [text, before](QWidget* dialog) {
        if (before)
            before();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == text) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
        dialog->close();
    };
}

// Presses a key in the dialog, where the user's key press would go.
inline ModalAnswer::Answer pressKey(Qt::Key key)
{
    return [key](QWidget* dialog) {
        QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, key);
    };
}

} // namespace kelvara::test
