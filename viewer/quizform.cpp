#include "quizform.h"

#include "prompts.h"
#include "worksheetdocument.h"

#include <QTextEdit>

QuizForm::QuizForm(QWidget *parent)
    : QMainWindow(parent), m_quizBox(new WorksheetDocument(QStringLiteral("QuizBox"), this)),
      m_answerBox(new WorksheetDocument(QStringLiteral("AnswerBox"), this)), m_editor(new QTextEdit(this))
{
    setObjectName(QStringLiteral("QuizForm"));
    setWindowTitle(Prompts::programCaption());
    setAttribute(Qt::WA_DeleteOnClose);
    m_editor->setObjectName(QStringLiteral("QuizBox"));
    m_editor->setDocument(m_quizBox->textDocument());
    setCentralWidget(m_editor);
}

QuizForm::~QuizForm() = default;
