#pragma once

#include "accommodationsdialog.h"
#include "clipartdialog.h"
#include "printedpage.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

struct ActivitySettings;
struct AnswerKeyReport;
class QAction;
class QComboBox;
class QImage;
class QLabel;
class QMenu;
class QPrinter;
class QTextCharFormat;
class QTextEdit;
class QToolBar;
class WorksheetDocument;

// The viewer: shows the worksheet (QuizBox) or its answer key (AnswerBox), one at a time,
// each in its own rich-text editor that works directly on the document the generators wrote.
// The window is in quizform.cpp, its file and printer operations in quizformfiles.cpp, its
// format controls in quizformformatting.cpp.
class QuizForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit QuizForm(QWidget *parent = nullptr);
    ~QuizForm() override;

    WorksheetDocument &quizBox() const { return *m_quizBox; }
    WorksheetDocument &answerBox() const { return *m_answerBox; }

    // The editor of the document on show, and the two editors themselves.
    QTextEdit *editor() const;
    QTextEdit *quizEditor() const { return m_quizEditor; }
    QTextEdit *answerEditor() const { return m_answerEditor; }

    // Opens a saved worksheet, as the main menu's "Open Saved Worksheet" does: the worksheet
    // is loaded, the answer key is no longer available and the caption is "Loaded
    // Worksheet". When its answer key was saved beside it, the key is read against it and
    // the result shown as after a generation (the key itself is not loaded). A file that
    // cannot be read shows a message, leaves the window as it was and returns false.
    bool openWorksheet(const QString &path);

    // The generation pipeline writes both documents while this window is already on show.
    // From beginGeneration() until generationFinished() what is written is not the teacher's
    // work: it cannot be undone and does not count as a change to be saved. Once finished, both
    // carets and both views are at the top.
    void beginGeneration();
    void generationFinished();

    // The settings, the version number and the paper the documents were generated with, so
    // that "New Version" and "Version..." can make the same worksheet again (a copy is kept: the
    // wizard's record may change later). A worksheet opened from a file has none of them.
    void setGeneratedFrom(const ActivitySettings &settings, quint64 version, PrintedPage::Paper paper);
    std::optional<quint64> version() const { return m_version; }
    // What reading the answer key against the worksheet found: its summary in the status bar
    // ("not checked" and why, when it could not be read) and, when the key does not agree, a
    // message that names each problem at fault.
    void showKeyCheck(const AnswerKeyReport &report);

    // The teacher has changed the worksheet (or its answer key) since it was generated, opened
    // or saved.
    bool hasUnsavedEdits() const;

    bool answerKeyShown() const { return m_answerKeyShown; }
    // False once a saved worksheet was opened: the answer key in memory is not its key.
    bool answerKeyAvailable() const;
    // The "Answers" button; off for worksheets without an answer key.
    void setAnswerKeyAvailable(bool available);

    // The width, in pixels, at which a document is shown when the window is wide enough: the
    // text width of its own page (the worksheet's upright, the answer key's on its side) and the
    // editor's frame, so that lines break on screen where they break on paper. pageWidth() is
    // the width of the document on show. setPageWidth() fixes one width for both (0 = back to
    // their pages').
    int pageWidth() const;
    int pageWidth(const WorksheetDocument &document) const;
    void setPageWidth(int pixels);

    // The file the worksheet was opened from or last saved as; empty for a new worksheet.
    QString filePath() const { return m_filePath; }

    // The clip-art dialog while it is open.
    ClipArtDialog *clipArtDialog() const { return m_clipArt; }
    AccommodationsDialog *accommodationsDialog() const { return m_accommodationsDialog; }

public Q_SLOTS:
    void showWorksheet();
    void showAnswerKey();
    void openFile();
    bool saveFile();
    void print();
    void quickWord();
    void addClipart();
    // Inserts a picture at the worksheet's caret (replacing its selection), whichever
    // document is on show.
    void insertClipart(const QImage &picture);
    // The same settings with a new version number: both documents are made again.
    void newVersion();
    // The same settings with a version number the teacher types (a new one is proposed).
    void chooseVersion();
    // Makes the answer key again from the same version, with each problem worked step by step
    // or without, and shows it. The worksheet is not touched: the steps draw nothing at random.
    void showSteps(bool on);
    // Offers a copy of the same version in large print, a readable font or fewer problems a
    // page; the copy takes the place of the worksheet on show.
    void chooseAccommodations();
    // Writes the version's problems as questions for a quiz (Moodle XML or GIFT), where the
    // activity's answers are ones a quiz can mark.
    void exportQuestions();

Q_SIGNALS:
    // "Back to Main Screen": whoever shows the main menu listens.
    void backToMainMenuRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createToolBar();
    void createMenus();
    void fillLists();
    QTextEdit *createEditor(WorksheetDocument *document, const QString &name);
    // At the editor's caret, replacing its selection; scaled down to fit the document's page.
    void insertPicture(QTextEdit *edit, WorksheetDocument &document, const QImage &picture);

    void layoutDocuments();
    void refreshFromSelection();
    void refreshEditMenu();
    void refreshStyleButtons();
    void showBlackInColourList();
    void updateCaption();
    // Reads the answer key saved beside an opened worksheet against it, if there is one.
    void checkKeyBeside(const QString &worksheetPath);
    void putWorksheetCaret(int position);
    void startEditing();
    bool mayDiscardEdits();

    void mergeFormat(const QTextCharFormat &change);
    void toggleStyle(int which);
    void setColourFromList(int index);
    void setFontFromList(const QString &name);
    void setSizeFromList(const QString &text);
    void align(Qt::Alignment alignment);

    bool printDocument(QTextEdit *editor, const WorksheetDocument &document, QPrinter &printer,
                       bool selectionOnly);
    // Prints the worksheet and, when `offerAnswerKey`, asks whether to print its key as well.
    // `title` names the print jobs and the PDF file offered when there is no printer.
    void printWorksheet(const QString &title, bool offerAnswerKey);
    // What the worksheet is called: its heading, or the name of the file it was opened from.
    QString worksheetTitle() const;
    QString proposedSavePath() const;
    void closeForGood();
    // False when the generator refused: the worksheet on show stays.
    bool regenerate(quint64 version);
    void forgetVersion();
    void refreshVersionStatus();

    WorksheetDocument *m_quizBox;
    WorksheetDocument *m_answerBox;
    QTextEdit *m_quizEditor = nullptr;
    QTextEdit *m_answerEditor = nullptr;
    QWidget *m_page = nullptr;
    QToolBar *m_toolBar = nullptr;
    QComboBox *m_fontColor = nullptr;
    QComboBox *m_fontName = nullptr;
    QComboBox *m_fontSize = nullptr;
    QMenu *m_editMenu = nullptr;
    QPointer<ClipArtDialog> m_clipArt;
    QPointer<AccommodationsDialog> m_accommodationsDialog;
    QLabel *m_versionLabel = nullptr;
    QLabel *m_keyCheckLabel = nullptr;

    QAction *m_clipartAction = nullptr;
    QAction *m_quickWordAction = nullptr;
    QAction *m_answersAction = nullptr;
    QAction *m_newVersionAction = nullptr;
    QAction *m_versionAction = nullptr;
    QAction *m_showStepsAction = nullptr;
    QAction *m_accommodationsAction = nullptr;
    QAction *m_exportQuestionsAction = nullptr;
    QAction *m_toolbarQuitAction = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_printAction = nullptr;
    QAction *m_backAction = nullptr;
    QAction *m_quitAction = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_cutAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_selectAllAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QAction *m_boldAction = nullptr;
    QAction *m_italicAction = nullptr;
    QAction *m_underlineAction = nullptr;
    QAction *m_alignLeftAction = nullptr;
    QAction *m_alignCentreAction = nullptr;
    QAction *m_alignRightAction = nullptr;

    QString m_caption;
    bool m_answerKeyShown = false;
    bool m_shownOnce = false;
    bool m_generating = false;
    // The teacher's edits count from here on (undo history, the "*" in the title).
    bool m_editing = false;
    // The teacher has been asked about the edits (or had none) and the window is on its way out.
    bool m_leaving = false;
    int m_pageWidthOverride = 0;
    std::unique_ptr<ActivitySettings> m_generatedWith;
    std::optional<quint64> m_version;
    PrintedPage::Paper m_paper = PrintedPage::Paper::Letter;
    QString m_filePath;
};
