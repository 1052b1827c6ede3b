#pragma once

#include <QMainWindow>

class QTextEdit;
class WorksheetDocument;

// The viewer: shows the worksheet (QuizBox) or its answer key (AnswerBox) in an editor.
class QuizForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit QuizForm(QWidget *parent = nullptr);
    ~QuizForm() override;

    WorksheetDocument &quizBox() const { return *m_quizBox; }
    WorksheetDocument &answerBox() const { return *m_answerBox; }
    QTextEdit *editor() const { return m_editor; }

Q_SIGNALS:
    // "Back to Main Screen": whoever shows the main menu listens.
    void backToMainMenuRequested();

private:
    WorksheetDocument *m_quizBox;
    WorksheetDocument *m_answerBox;
    QTextEdit *m_editor;
};
