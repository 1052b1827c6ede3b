#include "quizform.h"

#include "aboutbox.h"
#include "activitysettings.h"
#include "answerkeycheck.h"
#include "clipartdialog.h"
#include "formatcontrols.h"
#include "generation.h"
#include "printedpage.h"
#include "prompts.h"
#include "qtprompts.h"
#include "versions.h"
#include "viewerservices.h"
#include "worksheetdocument.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace FormatControls;

namespace {

// 600 twips (at 15 twips a pixel): windows up to this height keep no strip free below the document.
constexpr int reserveFromHeight = 40;

// The width and height of the text on a printed page, in pixels at `dpi`.
QSize textAreaPixels(const QPageLayout &page, double dpi)
{
    const double perTwip = dpi / PrintedPage::twipsPerInch;
    return QSize(qRound(PrintedPage::textWidthTwips(page) * perTwip),
                 qRound(PrintedPage::textHeightTwips(page) * perTwip));
}

// The resolution QTextDocument lays text out at when it has no paint device of its own.
double layoutDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
}

QWidget *headed(const QString &heading, const QList<QWidget *> &controls, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(1);
    auto *label = new QLabel(heading, box);
    // A lone control is named by its heading (a combo box on Linux through the label relation,
    // which the buddy gives).
    if (controls.size() == 1)
        label->setBuddy(controls.first());
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label->setFont(small);
    column->addWidget(label);
    auto *row = new QHBoxLayout;
    row->setSpacing(1);
    for (QWidget *control : controls)
        row->addWidget(control);
    column->addLayout(row);
    return box;
}

// A rich-text editor that also pastes a bare picture (a captured graph, clip-art left on the
// clipboard), which the plain editor refuses; `insert` puts it into the editor's document.
class WorksheetEditor : public QTextEdit
{
public:
    using Insert = std::function<void(QTextEdit *, const QImage &)>;
    WorksheetEditor(Insert insert, QWidget *parent) : QTextEdit(parent), m_insert(std::move(insert)) {}

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override
    {
        return QTextEdit::canInsertFromMimeData(source) || source->hasImage();
    }
    void insertFromMimeData(const QMimeData *source) override
    {
        if (!QTextEdit::canInsertFromMimeData(source) && source->hasImage())
            m_insert(this, qvariant_cast<QImage>(source->imageData()));
        else
            QTextEdit::insertFromMimeData(source);
    }

private:
    Insert m_insert;
};

// `spokenName` is what a screen reader says for a button that shows a single letter or sign.
QToolButton *styleButton(QAction *action, const QString &name, const QString &spokenName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(spokenName);
    button->setDefaultAction(action);
    button->setAutoRaise(false);
    button->setFixedSize(26, 24);
    return button;
}

} // namespace

QuizForm::QuizForm(QWidget *parent)
    : QMainWindow(parent), m_quizBox(new WorksheetDocument(QStringLiteral("QuizBox"), this)),
      m_answerBox(new WorksheetDocument(QStringLiteral("AnswerBox"), this)),
      m_caption(Prompts::programCaption())
{
    setObjectName(QStringLiteral("QuizForm"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_page = new QWidget(this);
    m_page->setObjectName(QStringLiteral("page"));
    m_page->installEventFilter(this);
    setCentralWidget(m_page);
    m_quizEditor = createEditor(m_quizBox, QStringLiteral("QuizBox"));
    m_answerEditor = createEditor(m_answerBox, QStringLiteral("AnswerBox"));
    m_answerEditor->hide();

    createActions();
    createToolBar();
    createMenus();

    // The version and the answer-key check stay in view; menu tips come and go beside them.
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    m_versionLabel = new QLabel(this);
    m_versionLabel->setObjectName(QStringLiteral("versionLabel"));
    m_keyCheckLabel = new QLabel(this);
    m_keyCheckLabel->setObjectName(QStringLiteral("keyCheckLabel"));
    // The labels' texts are their names; the descriptions say what the texts are.
    m_versionLabel->setAccessibleDescription(QStringLiteral("The version of this worksheet"));
    m_keyCheckLabel->setAccessibleDescription(QStringLiteral("What the check of the answer key found"));
    statusBar()->addPermanentWidget(m_keyCheckLabel);
    statusBar()->addPermanentWidget(m_versionLabel);

    // The worksheet's editor offers the Edit menu as its pop-up; the answer key offers none
    // (the Edit menu belongs to the worksheet).
    m_quizEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_quizEditor, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (!m_answerKeyShown)
            m_editMenu->popup(m_quizEditor->viewport()->mapToGlobal(pos));
    });
    m_answerEditor->setContextMenuPolicy(Qt::NoContextMenu);

    connect(m_quizEditor, &QTextEdit::cursorPositionChanged, this, &QuizForm::refreshFromSelection);
    connect(m_quizEditor, &QTextEdit::selectionChanged, this, &QuizForm::refreshFromSelection);
    connect(m_quizEditor, &QTextEdit::currentCharFormatChanged, this, &QuizForm::refreshFromSelection);
    connect(m_quizEditor, &QTextEdit::textChanged, this, &QuizForm::refreshEditMenu);
    for (QTextEdit *edit : {m_quizEditor, m_answerEditor}) {
        connect(edit, &QTextEdit::undoAvailable, this, &QuizForm::refreshEditMenu);
        connect(edit, &QTextEdit::redoAvailable, this, &QuizForm::refreshEditMenu);
    }
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &QuizForm::refreshEditMenu);
    connect(m_answerEditor, &QTextEdit::cursorPositionChanged, this, &QuizForm::refreshStyleButtons);
    connect(m_answerEditor, &QTextEdit::currentCharFormatChanged, this, &QuizForm::refreshStyleButtons);
    for (WorksheetDocument *document : {m_quizBox, m_answerBox})
        connect(document->textDocument(), &QTextDocument::modificationChanged, this,
                &QuizForm::updateCaption);

    // Opening: empty documents, every toolbar button enabled, the lists filled and showing
    // black, "Courier New" and 12, the worksheet's caret after its first position.
    m_quizBox->clear();
    m_answerBox->clear();
    // Until a generation or a file says otherwise: the locale's paper, the key on its side.
    m_answerBox->setPageLayout(PrintedPage::answerKeyPage(PrintedPage::localePaper()));
    for (QAction *action : m_toolBar->actions())
        action->setEnabled(true);
    // Until a generation says what it was made from, there is nothing to make again.
    forgetVersion();
    fillLists();
    putWorksheetCaret(1);
    showBlackInColourList();
    resize(1000, 750);
    setWindowState(windowState() | Qt::WindowMaximized);
    refreshFromSelection();
    updateCaption();
}

QuizForm::~QuizForm() = default;

QTextEdit *QuizForm::createEditor(WorksheetDocument *document, const QString &name)
{
    auto *editor = new WorksheetEditor(
        [this, document](QTextEdit *edit, const QImage &picture) { insertPicture(edit, *document, picture); },
        m_page);
    editor->setObjectName(name);
    editor->setAccessibleName(document == m_quizBox ? QStringLiteral("Worksheet")
                                                    : QStringLiteral("Answer Key"));
    editor->setDocument(document->textDocument());
    editor->setAcceptRichText(true);
    editor->setLineWrapMode(QTextEdit::WidgetWidth);
    // A fixed scroll bar keeps the text width, and so the line breaks, the same however long
    // the worksheet is.
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return editor;
}

void QuizForm::createActions()
{
    const auto themed = [this](const char *name, QStyle::StandardPixmap fallback) {
        return QIcon::fromTheme(QLatin1String(name), style()->standardIcon(fallback));
    };
    const auto make = [this](const QString &text, const QString &name) {
        auto *action = new QAction(text, this);
        action->setObjectName(name);
        return action;
    };

    // Toolbar.
    m_clipartAction = make(QStringLiteral("Clipart"), QStringLiteral("actionClipart"));
    m_clipartAction->setIcon(themed("insert-image", QStyle::SP_FileDialogContentsView));
    m_clipartAction->setToolTip(QStringLiteral("Add Clipart"));
    connect(m_clipartAction, &QAction::triggered, this, &QuizForm::addClipart);

    m_quickWordAction = make(QStringLiteral("QuickWord"), QStringLiteral("actionQuickWord"));
    m_quickWordAction->setIcon(themed("x-office-document", QStyle::SP_FileIcon));
    m_quickWordAction->setToolTip(QStringLiteral("Open in Your Word Processor"));
    connect(m_quickWordAction, &QAction::triggered, this, &QuizForm::quickWord);

    m_answersAction = make(QStringLiteral("Answers"), QStringLiteral("actionAnswers"));
    m_answersAction->setIcon(themed("view-list-details", QStyle::SP_FileDialogDetailedView));
    m_answersAction->setToolTip(QStringLiteral("View Answer Sheet/Worksheet"));
    m_answersAction->setCheckable(true);
    connect(m_answersAction, &QAction::triggered, this, [this](bool pressed) {
        if (pressed)
            showAnswerKey();
        else
            showWorksheet();
    });

    m_newVersionAction = make(QStringLiteral("New Version"), QStringLiteral("actionNewVersion"));
    m_newVersionAction->setIcon(themed("view-refresh", QStyle::SP_BrowserReload));
    m_newVersionAction->setToolTip(QStringLiteral("The Same Worksheet with New Numbers"));
    connect(m_newVersionAction, &QAction::triggered, this, &QuizForm::newVersion);

    m_showStepsAction = make(QStringLiteral("Show Steps"), QStringLiteral("actionShowSteps"));
    m_showStepsAction->setIcon(themed("format-list-ordered", QStyle::SP_FileDialogListView));
    m_showStepsAction->setToolTip(QStringLiteral("Show Each Step of the Solve in the Answer Key"));
    m_showStepsAction->setCheckable(true);
    m_showStepsAction->setEnabled(false);
    connect(m_showStepsAction, &QAction::triggered, this, &QuizForm::showSteps);

    m_accommodationsAction =
        make(QStringLiteral("Accommodations\u2026"), QStringLiteral("actionAccommodations"));
    m_accommodationsAction->setToolTip(
        QStringLiteral("A Copy of This Version in Large Print, a Readable Font or Fewer Problems per Page"));
    m_accommodationsAction->setEnabled(false);
    connect(m_accommodationsAction, &QAction::triggered, this, &QuizForm::chooseAccommodations);

    m_toolbarQuitAction = make(QStringLiteral("Quit"), QStringLiteral("actionToolbarQuit"));
    m_toolbarQuitAction->setIcon(themed("application-exit", QStyle::SP_DialogCloseButton));
    m_toolbarQuitAction->setToolTip(QStringLiteral("Exit Program"));
    connect(m_toolbarQuitAction, &QAction::triggered, this, &QuizForm::closeForGood);

    // File.
    m_openAction = make(QStringLiteral("Open File"), QStringLiteral("actionOpenFile"));
    m_openAction->setShortcut(QKeySequence::Open);
    connect(m_openAction, &QAction::triggered, this, &QuizForm::openFile);
    m_saveAction = make(QStringLiteral("Save File"), QStringLiteral("actionSaveFile"));
    m_saveAction->setShortcut(QKeySequence::Save);
    connect(m_saveAction, &QAction::triggered, this, [this] { saveFile(); });
    m_versionAction = make(QStringLiteral("Version..."), QStringLiteral("actionVersion"));
    connect(m_versionAction, &QAction::triggered, this, &QuizForm::chooseVersion);
    m_exportQuestionsAction =
        make(QStringLiteral("Export Questions\u2026"), QStringLiteral("actionExportQuestions"));
    m_exportQuestionsAction->setToolTip(
        QStringLiteral("The Problems as Questions for a Quiz (Moodle XML or GIFT)"));
    m_exportQuestionsAction->setEnabled(false);
    connect(m_exportQuestionsAction, &QAction::triggered, this, &QuizForm::exportQuestions);
    m_printAction = make(QStringLiteral("Print"), QStringLiteral("actionPrint"));
    m_printAction->setShortcut(QKeySequence::Print);
    connect(m_printAction, &QAction::triggered, this, &QuizForm::print);
    m_backAction = make(QStringLiteral("Back to Main Screen"), QStringLiteral("actionBackToMainScreen"));
    connect(m_backAction, &QAction::triggered, this, [this] {
        if (!mayDiscardEdits())
            return;
        m_leaving = true;
        Q_EMIT backToMainMenuRequested();
        close();
    });
    m_quitAction = make(QStringLiteral("Quit"), QStringLiteral("actionQuit"));
    connect(m_quitAction, &QAction::triggered, this, [this] {
        if (!mayDiscardEdits())
            return;
        m_leaving = true;
        viewerServices().endProgram();
    });

    // Edit. Undo and redo act on the document on show, so that their keys work in the answer
    // key too (whose editor takes Ctrl+Z itself, but not every platform's redo key). The other
    // items act on the worksheet: the Edit menu is only usable while it is on show.
    m_undoAction = make(QStringLiteral("&Undo"), QStringLiteral("actionUndo"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    connect(m_undoAction, &QAction::triggered, this, [this] { editor()->undo(); });
    m_redoAction = make(QStringLiteral("&Redo"), QStringLiteral("actionRedo"));
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(m_redoAction, &QAction::triggered, this, [this] { editor()->redo(); });
    m_cutAction = make(QStringLiteral("Cu&t"), QStringLiteral("actionCut"));
    m_cutAction->setShortcut(QKeySequence::Cut);
    connect(m_cutAction, &QAction::triggered, this, [this] {
        if (!m_answerKeyShown)
            m_quizEditor->cut();
    });
    m_copyAction = make(QStringLiteral("&Copy"), QStringLiteral("actionCopy"));
    m_copyAction->setShortcut(QKeySequence::Copy);
    connect(m_copyAction, &QAction::triggered, this, [this] {
        if (!m_answerKeyShown)
            m_quizEditor->copy();
    });
    m_pasteAction = make(QStringLiteral("&Paste"), QStringLiteral("actionPaste"));
    m_pasteAction->setShortcut(QKeySequence::Paste);
    connect(m_pasteAction, &QAction::triggered, this, [this] {
        if (!m_answerKeyShown)
            m_quizEditor->paste();
    });
    m_deleteAction = make(QStringLiteral("&Delete"), QStringLiteral("actionDelete"));
    m_deleteAction->setShortcut(QKeySequence::Delete);
    connect(m_deleteAction, &QAction::triggered, this, [this] {
        if (m_answerKeyShown)
            return;
        QTextCursor cursor = m_quizEditor->textCursor();
        cursor.removeSelectedText();
        m_quizEditor->setTextCursor(cursor);
    });
    m_selectAllAction = make(QStringLiteral("&Select All"), QStringLiteral("actionSelectAll"));
    m_selectAllAction->setShortcut(QKeySequence::SelectAll);
    connect(m_selectAllAction, &QAction::triggered, this, [this] {
        if (!m_answerKeyShown)
            m_quizEditor->selectAll();
    });

    // Help.
    m_aboutAction = make(QStringLiteral("About This Program"), QStringLiteral("actionAbout"));
    connect(m_aboutAction, &QAction::triggered, this, [this] { AboutBox::showAbout(this); });

    // Style and alignment.
    m_boldAction = make(QStringLiteral("B"), QStringLiteral("actionBold"));
    m_boldAction->setShortcut(QKeySequence::Bold);
    m_boldAction->setToolTip(QStringLiteral("Bold (Ctrl+B)"));
    m_italicAction = make(QStringLiteral("I"), QStringLiteral("actionItalic"));
    m_italicAction->setShortcut(QKeySequence::Italic);
    m_italicAction->setToolTip(QStringLiteral("Italic (Ctrl+I)"));
    m_underlineAction = make(QStringLiteral("U"), QStringLiteral("actionUnderline"));
    m_underlineAction->setShortcut(QKeySequence::Underline);
    m_underlineAction->setToolTip(QStringLiteral("Underline (Ctrl+U)"));
    const std::pair<QAction *, int> styles[] = {
        {m_boldAction, Bold}, {m_italicAction, Italic}, {m_underlineAction, Underline}};
    for (const auto &[action, which] : styles) {
        action->setCheckable(true);
        QFont font = action->font();
        font.setBold(which == Bold);
        font.setItalic(which == Italic);
        font.setUnderline(which == Underline);
        action->setFont(font);
        connect(action, &QAction::triggered, this, [this, which = which] { toggleStyle(which); });
        // The window holds the shortcut too: in a narrow window the toolbar hides its buttons
        // behind the extension arrow, and a hidden button's shortcut does nothing.
        addAction(action);
    }

    m_alignLeftAction = make(QStringLiteral("<"), QStringLiteral("actionAlignLeft"));
    m_alignLeftAction->setToolTip(QStringLiteral("Align Left"));
    m_alignCentreAction = make(QStringLiteral("C"), QStringLiteral("actionAlignCentre"));
    m_alignCentreAction->setToolTip(QStringLiteral("Centre"));
    m_alignRightAction = make(QStringLiteral(">"), QStringLiteral("actionAlignRight"));
    m_alignRightAction->setToolTip(QStringLiteral("Align Right"));
    auto *alignment = new QActionGroup(this);
    const std::pair<QAction *, Qt::Alignment> alignments[] = {{m_alignLeftAction, Qt::AlignLeft},
                                                              {m_alignCentreAction, Qt::AlignHCenter},
                                                              {m_alignRightAction, Qt::AlignRight}};
    for (const auto &[action, where] : alignments) {
        action->setCheckable(true);
        alignment->addAction(action);
        connect(action, &QAction::triggered, this, [this, where = where] { align(where); });
    }
}

void QuizForm::createToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolBar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->addAction(m_clipartAction);
    m_toolBar->addAction(m_quickWordAction);
    m_toolBar->addAction(m_answersAction);
    m_toolBar->addAction(m_newVersionAction);
    m_toolBar->addAction(m_showStepsAction);
    m_toolBar->addAction(m_toolbarQuitAction);
    m_toolBar->addSeparator();

    m_fontColor = new QComboBox(this);
    m_fontColor->setObjectName(QStringLiteral("cmbFontColor"));
    // Editable only so that it can show "Black" with no entry selected; typing is refused.
    m_fontColor->setEditable(true);
    m_fontColor->lineEdit()->setReadOnly(true);
    m_fontColor->lineEdit()->installEventFilter(this);
    m_fontColor->setInsertPolicy(QComboBox::NoInsert);
    m_fontColor->setMinimumContentsLength(6);
    connect(m_fontColor, &QComboBox::activated, this, &QuizForm::setColourFromList);

    m_fontName = new QComboBox(this);
    m_fontName->setObjectName(QStringLiteral("cmbFontName"));
    m_fontName->setEditable(true);
    m_fontName->setInsertPolicy(QComboBox::NoInsert);
    m_fontName->setMinimumContentsLength(16);
    connect(m_fontName, &QComboBox::textActivated, this, &QuizForm::setFontFromList);
    connect(m_fontName->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { setFontFromList(m_fontName->currentText()); });

    m_fontSize = new QComboBox(this);
    m_fontSize->setObjectName(QStringLiteral("cmbFontSize"));
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    m_fontSize->setMinimumContentsLength(3);
    connect(m_fontSize, &QComboBox::textActivated, this, &QuizForm::setSizeFromList);
    connect(m_fontSize->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { setSizeFromList(m_fontSize->currentText()); });

    m_toolBar->addWidget(headed(QStringLiteral("Color:"), {m_fontColor}, this));
    m_toolBar->addWidget(headed(QStringLiteral("Font:"), {m_fontName}, this));
    m_toolBar->addWidget(headed(QStringLiteral("Size:"), {m_fontSize}, this));
    m_toolBar->addWidget(
        headed(QStringLiteral("Style:"),
               {styleButton(m_boldAction, QStringLiteral("BoldButton"), QStringLiteral("Bold"), this),
                styleButton(m_italicAction, QStringLiteral("ItalicButton"), QStringLiteral("Italic"), this),
                styleButton(m_underlineAction, QStringLiteral("UnderlineButton"), QStringLiteral("Underline"),
                            this)},
               this));
    m_toolBar->addWidget(headed(
        QStringLiteral("Align:"),
        {styleButton(m_alignLeftAction, QStringLiteral("Command3"), QStringLiteral("Align Left"), this),
         styleButton(m_alignCentreAction, QStringLiteral("Command2"), QStringLiteral("Centre"), this),
         styleButton(m_alignRightAction, QStringLiteral("Command1"), QStringLiteral("Align Right"), this)},
        this));
}

void QuizForm::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("Go"));
    file->addAction(m_openAction);
    file->addAction(m_saveAction);
    file->addAction(m_exportQuestionsAction);
    file->addSeparator();
    file->addAction(m_versionAction);
    file->addSeparator();
    file->addAction(m_printAction);
    file->addSeparator();
    file->addAction(m_backAction);
    file->addAction(m_quitAction);

    m_editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_editMenu->setObjectName(QStringLiteral("mnuEdit"));
    m_editMenu->addAction(m_undoAction);
    m_editMenu->addAction(m_redoAction);
    m_editMenu->addSeparator();
    m_editMenu->addAction(m_cutAction);
    m_editMenu->addAction(m_copyAction);
    m_editMenu->addAction(m_pasteAction);
    m_editMenu->addAction(m_deleteAction);
    m_editMenu->addSeparator();
    m_editMenu->addAction(m_selectAllAction);

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    view->addAction(m_showStepsAction);
    view->addAction(m_accommodationsAction);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(m_aboutAction);
}

QTextEdit *QuizForm::editor() const
{
    return m_answerKeyShown ? m_answerEditor : m_quizEditor;
}

bool QuizForm::answerKeyAvailable() const
{
    return m_answersAction->isEnabled();
}

void QuizForm::setAnswerKeyAvailable(bool available)
{
    m_answersAction->setEnabled(available);
    updateCaption();
}

int QuizForm::pageWidth() const
{
    return pageWidth(m_answerKeyShown ? *m_answerBox : *m_quizBox);
}

int QuizForm::pageWidth(const WorksheetDocument &document) const
{
    if (m_pageWidthOverride > 0)
        return m_pageWidthOverride;
    // The editor's frame, scroll bar and the document's own margin come on top of the text. Both
    // editors are alike; the one on show has been laid out.
    const QTextEdit *shown = editor();
    const int chrome =
        shown->width() - shown->viewport()->width() + 2 * qRound(document.textDocument()->documentMargin());
    return textAreaPixels(document.pageLayout(), logicalDpiX()).width() + chrome;
}

void QuizForm::setPageWidth(int pixels)
{
    m_pageWidthOverride = std::max(pixels, 0);
    layoutDocuments();
}

void QuizForm::layoutDocuments()
{
    const int available = m_page->width();
    // A strip at the bottom stays free: the document ends 7 % of the window's height above the
    // window's bottom edge (counted below the toolbar), as long as the window is taller than
    // 600 twips.
    int height = m_page->height();
    const int windowHeight = this->height();
    if (windowHeight > reserveFromHeight) {
        const int toolBar = m_toolBar->isVisible() ? m_toolBar->height() : 0;
        height = std::min(height, windowHeight - toolBar - qRound(0.07 * windowHeight));
    }
    height = std::max(height, 0);
    // Each document at the width of its own page, centred: the answer key, printed on its side,
    // is wider than the worksheet.
    const std::pair<QTextEdit *, const WorksheetDocument *> pairs[] = {{m_quizEditor, m_quizBox},
                                                                       {m_answerEditor, m_answerBox}};
    for (const auto &[edit, document] : pairs) {
        const int page = pageWidth(*document);
        int left = 0;
        int width = available;
        if (available > page) {
            width = page;
            left = (available - page) / 2;
        }
        edit->setGeometry(left, 0, width, height);
    }
}

bool QuizForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && event->type() == QEvent::Resize)
        layoutDocuments();
    if (m_fontColor && watched == m_fontColor->lineEdit() && event->type() == QEvent::MouseButtonPress) {
        m_fontColor->showPopup();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void QuizForm::showEvent(QShowEvent *event)
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        // A worksheet being generated is the generator's until it is finished.
        if (!m_generating)
            startEditing();
        layoutDocuments();
        m_quizEditor->setFocus();
        refreshFromSelection();
    }
    QMainWindow::showEvent(event);
}

void QuizForm::beginGeneration()
{
    m_generating = true;
    m_editing = false;
    for (WorksheetDocument *document : {m_quizBox, m_answerBox})
        document->textDocument()->setUndoRedoEnabled(false);
    updateCaption();
}

void QuizForm::generationFinished()
{
    m_generating = false;
    startEditing();
    // The generation gave both documents their pages.
    layoutDocuments();
    if (isVisible()) {
        editor()->setFocus();
        refreshFromSelection();
    }
}

void QuizForm::startEditing()
{
    // The editors take over the carets the documents were left with (generation leaves both
    // at the start) and show the top of the page, as for an opened file.
    const std::pair<QTextEdit *, WorksheetDocument *> pairs[] = {{m_quizEditor, m_quizBox},
                                                                 {m_answerEditor, m_answerBox}};
    for (const auto &[edit, document] : pairs) {
        QTextCursor cursor(document->textDocument());
        cursor.setPosition(document->caretPosition());
        cursor.setPosition(document->caretPosition() + document->selectionLength(), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        edit->horizontalScrollBar()->setValue(0);
        edit->verticalScrollBar()->setValue(0);
        // From now on the teacher edits: Ctrl+Z undoes the teacher's edits, never what the
        // program wrote.
        document->textDocument()->setUndoRedoEnabled(true);
        document->textDocument()->clearUndoRedoStacks();
        document->textDocument()->setModified(false);
    }
    m_editing = true;
    updateCaption();
}

bool QuizForm::hasUnsavedEdits() const
{
    return m_editing && (m_quizBox->textDocument()->isModified() ||
                         (answerKeyAvailable() && m_answerBox->textDocument()->isModified()));
}

bool QuizForm::mayDiscardEdits()
{
    if (m_leaving || !hasUnsavedEdits())
        return true;
    switch (appPrompts().askYesNoCancel(QStringLiteral("Save changes to this worksheet?"))) {
    case Prompts::Choice::Yes:
        // A cancelled or failed save keeps the window and the edits.
        return saveFile();
    case Prompts::Choice::No:
        return true;
    case Prompts::Choice::Cancel:
        break;
    }
    return false;
}

void QuizForm::closeEvent(QCloseEvent *event)
{
    // However the window is closed, edits are not dropped without a word; the program's own
    // ways out have asked already.
    if (!mayDiscardEdits()) {
        event->ignore();
        return;
    }
    m_leaving = true;
    // The close box (a close from the window system) ends the program the way the toolbar's
    // Quit does; the program closing the window itself just closes it.
    if (event->spontaneous()) {
        m_quizBox->clear();
        m_answerBox->clear();
        QGuiApplication::clipboard()->clear();
        QMainWindow::closeEvent(event);
        viewerServices().endProgram();
        return;
    }
    QMainWindow::closeEvent(event);
}

void QuizForm::closeForGood()
{
    if (!mayDiscardEdits())
        return;
    m_leaving = true;
    m_quizBox->clear();
    m_answerBox->clear();
    QGuiApplication::clipboard()->clear();
    viewerServices().endProgram();
}

void QuizForm::updateCaption()
{
    setWindowTitle(m_caption + QStringLiteral("[*]"));
    const bool modified = m_quizBox->textDocument()->isModified() ||
                          (answerKeyAvailable() && m_answerBox->textDocument()->isModified());
    setWindowModified(m_editing && modified);
}

void QuizForm::putWorksheetCaret(int position)
{
    m_quizBox->select(position, 0);
    QTextCursor cursor(m_quizBox->textDocument());
    cursor.setPosition(m_quizBox->caretPosition());
    m_quizEditor->setTextCursor(cursor);
}

void QuizForm::showWorksheet()
{
    m_answerKeyShown = false;
    {
        const QSignalBlocker blocker(m_answersAction);
        m_answersAction->setChecked(false);
        m_answersAction->setText(QStringLiteral("Answers"));
    }
    m_answerEditor->hide();
    m_quizEditor->show();
    m_quizEditor->setFocus();
    m_editMenu->menuAction()->setEnabled(true);
    refreshFromSelection();
}

void QuizForm::showAnswerKey()
{
    if (!answerKeyAvailable()) {
        const QSignalBlocker blocker(m_answersAction);
        m_answersAction->setChecked(false);
        return;
    }
    m_answerKeyShown = true;
    {
        const QSignalBlocker blocker(m_answersAction);
        m_answersAction->setChecked(true);
        m_answersAction->setText(QStringLiteral("Worksheet"));
    }
    m_quizEditor->hide();
    m_answerEditor->show();
    m_answerEditor->setFocus();
    m_editMenu->menuAction()->setEnabled(false);
    refreshEditMenu();
    refreshStyleButtons();
}

void QuizForm::refreshEditMenu()
{
    const QTextDocument *shown = editor()->document();
    m_undoAction->setEnabled(shown->isUndoAvailable());
    m_redoAction->setEnabled(shown->isRedoAvailable());
    const bool selection = m_quizEditor->textCursor().hasSelection();
    m_cutAction->setEnabled(selection);
    m_copyAction->setEnabled(selection);
    m_deleteAction->setEnabled(selection);
    m_selectAllAction->setEnabled(!m_quizBox->textDocument()->isEmpty());
    // Something the editor can insert: text, rich text or a picture.
    m_pasteAction->setEnabled(m_quizEditor->canPaste());
}

void QuizForm::addClipart()
{
    if (m_answerKeyShown) {
        appPrompts().message(QStringLiteral("You cannot add clipart to the answer key!"));
        return;
    }
    if (m_clipArt) {
        m_clipArt->raise();
        m_clipArt->activateWindow();
        return;
    }
    m_clipArt = new ClipArtDialog(this);
    m_clipArt->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_clipArt, &ClipArtDialog::pictureChosen, this, &QuizForm::insertClipart);
    m_clipArt->show();
}

void QuizForm::insertClipart(const QImage &picture)
{
    insertPicture(m_quizEditor, *m_quizBox, picture);
}

void QuizForm::insertPicture(QTextEdit *edit, WorksheetDocument &document, const QImage &picture)
{
    if (picture.isNull())
        return;
    // A photo is far larger than a worksheet: anything wider or taller than the text of the
    // document's printed page is scaled down to fit it.
    const QSize page = textAreaPixels(document.pageLayout(), layoutDpi());
    QImage fitted = picture;
    if (fitted.width() > page.width() || fitted.height() > page.height())
        fitted = fitted.scaled(page, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    const QTextCursor caret = edit->textCursor();
    document.select(caret.selectionStart(), caret.selectionEnd() - caret.selectionStart());
    document.insertPicture(fitted);
    QTextCursor after(document.textDocument());
    after.setPosition(document.caretPosition());
    edit->setTextCursor(after);
}

void QuizForm::setGeneratedFrom(const ActivitySettings &settings, quint64 version, PrintedPage::Paper paper)
{
    if (!ActivityType::isGenerated(settings.activityType)) {
        forgetVersion();
        return;
    }
    m_generatedWith = std::make_unique<ActivitySettings>(settings);
    m_version = version;
    m_paper = paper;
    refreshVersionStatus();
}

void QuizForm::forgetVersion()
{
    m_generatedWith.reset();
    m_version.reset();
    m_keyCheckLabel->clear();
    m_keyCheckLabel->hide();
    refreshVersionStatus();
}

void QuizForm::refreshVersionStatus()
{
    // Where nothing is drawn at random every version is the same worksheet: no number to show,
    // none to make.
    const bool versions = m_generatedWith && drawsAtRandom(m_generatedWith->activityType);
    m_versionLabel->setText(versions && m_version ? Versions::text(*m_version) : QString());
    m_versionLabel->setVisible(versions && m_version.has_value());
    m_newVersionAction->setEnabled(versions);
    m_versionAction->setEnabled(versions);
    // Steps are made again from the version, so an opened worksheet has none to show.
    const bool steps =
        m_generatedWith && m_version && activityInfo(m_generatedWith->activityType).workedSteps;
    m_showStepsAction->setEnabled(steps);
    // A copy is made again from the version, as the steps are.
    m_accommodationsAction->setEnabled(m_generatedWith && m_version);
    // The questions are made again from the version too.
    m_exportQuestionsAction->setEnabled(m_generatedWith && m_version);
    const QSignalBlocker blocker(m_showStepsAction);
    m_showStepsAction->setChecked(steps && m_generatedWith->showSteps);
}

void QuizForm::showKeyCheck(const AnswerKeyReport &report)
{
    m_keyCheckLabel->setText(report.told() ? report.summary() : QString());
    m_keyCheckLabel->setVisible(report.told());
    m_keyCheckLabel->setToolTip(QString());
    m_keyCheckLabel->setStyleSheet(report.ok() ? QString()
                                               : QStringLiteral("color: #c00000; font-weight: bold;"));
    if (report.ok())
        return;
    // A file opened from anywhere can be wrong on every line: a message taller than the screen
    // would hide its own OK button. The status bar keeps the whole count.
    constexpr int listedFaults = 20;
    QStringList faults = report.faults.isEmpty() ? QStringList{report.summary()} : report.faults;
    if (faults.size() > listedFaults) {
        const qsizetype more = faults.size() - listedFaults;
        faults = faults.mid(0, listedFaults);
        faults << QStringLiteral("... and %1 more.").arg(more);
    }
    appPrompts().message(
        QStringLiteral("The answer key does not agree with the worksheet. Check these problems "
                       "before the worksheet is handed out:\n\n%1")
            .arg(faults.join(QLatin1Char('\n'))),
        QStringLiteral("Answer Key Check"));
}

void QuizForm::newVersion()
{
    if (!m_newVersionAction->isEnabled() || !mayDiscardEdits())
        return;
    regenerate(Versions::newNumber(m_version));
}

void QuizForm::chooseVersion()
{
    if (!m_versionAction->isEnabled() || !mayDiscardEdits())
        return;
    const std::optional<quint64> version = appPrompts().getWholeNumber(
        QStringLiteral("Type the version number of the worksheet to make, or keep this new one:"),
        QStringLiteral("Version"), Versions::newNumber(m_version));
    if (version)
        regenerate(*version);
}

void QuizForm::showSteps(bool on)
{
    const auto keepAsItWas = [this] {
        const QSignalBlocker blocker(m_showStepsAction);
        m_showStepsAction->setChecked(m_generatedWith && m_generatedWith->showSteps);
    };
    if (!m_showStepsAction->isEnabled() || m_generatedWith->showSteps == on) {
        keepAsItWas();
        return;
    }
    // Only the answer key is made again: the teacher's changes to it would be lost.
    if (m_editing && m_answerBox->textDocument()->isModified() && !mayDiscardEdits()) {
        keepAsItWas();
        return;
    }
    ActivitySettings settings = *m_generatedWith;
    settings.showSteps = on;
    WorksheetDocument quiz;
    WorksheetDocument answer;
    const GenerationResult result =
        Generation::runVersion(settings, *m_version, m_paper, quiz, answer, appPrompts());
    if (!result.ok) {
        keepAsItWas();
        appPrompts().message(result.message);
        return;
    }
    QTextDocument *key = m_answerBox->textDocument();
    key->setUndoRedoEnabled(false);
    m_answerBox->replaceContent(answer);
    key->setUndoRedoEnabled(true);
    key->clearUndoRedoStacks();
    key->setModified(false);
    m_answerEditor->setTextCursor(QTextCursor(key));
    m_answerEditor->verticalScrollBar()->setValue(0);
    // Later versions keep the choice.
    m_generatedWith->showSteps = on;
    refreshVersionStatus();
    updateCaption();
    showAnswerKey();
    showKeyCheck(result.keyCheck);
}

void QuizForm::chooseAccommodations()
{
    if (!m_accommodationsAction->isEnabled())
        return;
    if (m_accommodationsDialog) {
        m_accommodationsDialog->raise();
        m_accommodationsDialog->activateWindow();
        return;
    }
    m_accommodationsDialog = new AccommodationsDialog(this);
    m_accommodationsDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_accommodationsDialog->setAccommodations(m_generatedWith->accommodations);
    connect(m_accommodationsDialog, &QDialog::accepted, this, [this] {
        const Accommodations chosen = m_accommodationsDialog->accommodations();
        // A worksheet made since the dialog opened (or none at all) is not remade behind the
        // teacher's back; nor is an unchanged choice.
        if (!m_accommodationsAction->isEnabled() || chosen == m_generatedWith->accommodations ||
            !mayDiscardEdits())
            return;
        const Accommodations before = m_generatedWith->accommodations;
        m_generatedWith->accommodations = chosen;
        if (!regenerate(*m_version)) {
            m_generatedWith->accommodations = before;
            return;
        }
        // The copy is saved as a pair of its own beside the plain one: "Unit 3.rtf" becomes
        // "Unit 3 (Large Print).rtf", and back.
        if (!m_filePath.isEmpty()) {
            const QFileInfo file(m_filePath);
            QString base = file.completeBaseName();
            const QString oldSuffix = before.nameSuffix();
            if (!oldSuffix.isEmpty() && base.endsWith(QStringLiteral(" (") + oldSuffix + QLatin1Char(')')))
                base.chop(oldSuffix.size() + 3);
            m_filePath = file.dir().filePath(chosen.appliedToName(base) + QLatin1Char('.') + file.suffix());
        }
        updateCaption();
    });
    m_accommodationsDialog->open();
}

bool QuizForm::regenerate(quint64 version)
{
    // A generator that refuses leaves half a worksheet; the teacher keeps the one on show.
    WorksheetDocument keptQuiz;
    WorksheetDocument keptAnswer;
    keptQuiz.replaceContent(*m_quizBox);
    keptAnswer.replaceContent(*m_answerBox);

    beginGeneration();
    // Every version is made from the settings and on the paper the first one was made from,
    // whatever the wizard or the machine's locale says now.
    const GenerationResult result =
        Generation::runVersion(*m_generatedWith, version, m_paper, *m_quizBox, *m_answerBox, appPrompts());
    if (!result.ok) {
        m_quizBox->replaceContent(keptQuiz);
        m_answerBox->replaceContent(keptAnswer);
        generationFinished();
        appPrompts().message(result.message);
        return false;
    }
    generationFinished();
    m_version = version;
    refreshVersionStatus();
    showKeyCheck(result.keyCheck);
    return true;
}
