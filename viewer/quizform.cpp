#include "quizform.h"

#include "aboutbox.h"
#include "activitysettings.h"
#include "answerkeycheck.h"
#include "clipartdialog.h"
#include "documentfiles.h"
#include "exportname.h"
#include "generation.h"
#include "printedpage.h"
#include "programpaths.h"
#include "prompts.h"
#include "qtprompts.h"
#include "randomsource.h"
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
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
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

namespace {

const QString worksheetFilter = QStringLiteral("Worksheets (*.rtf)");

struct ListColour
{
    const char *name;
    QRgb rgb;
};
constexpr ListColour listColours[] = {{"Black", qRgb(0, 0, 0)},
                                      {"Blue", qRgb(0, 0, 255)},
                                      {"Red", qRgb(255, 0, 0)},
                                      {"Green", qRgb(0, 255, 0)}};

// 600 twips (at 15 twips a pixel): windows up to this height keep no strip free below the document.
constexpr int reserveFromHeight = 40;

enum StyleFlag
{
    Bold,
    Italic,
    Underline
};

bool hasStyle(const QTextCharFormat &format, int which)
{
    switch (which) {
    case Bold:
        return format.fontWeight() >= QFont::DemiBold;
    case Italic:
        return format.fontItalic();
    case Underline:
        return format.fontUnderline();
    }
    return false;
}

// The width and height of the text on a printed page, in pixels at `dpi`.
QSize textAreaPixels(const QPageLayout &page, double dpi)
{
    const double perTwip = dpi / PrintedPage::twipsPerInch;
    return QSize(qRound(PrintedPage::textWidthTwips(page) * perTwip),
                 qRound(PrintedPage::textHeightTwips(page) * perTwip));
}

// The document's margins on whatever paper the printer is set to. Where the printer cannot
// print that close to the edge it keeps its own, and the print keeps the page's margins all
// the same (see PrintedPage::fitToPage).
void keepMargins(QPrinter &printer, const QPageLayout &page)
{
    printer.setPageMargins(page.margins(), page.units());
}

// The print dialog opens on the document's own paper, upright or on its side as the document
// is laid out; the teacher may still choose another.
void presetPage(QPrinter &printer, const QPageLayout &page)
{
    printer.setPageSize(page.pageSize());
    printer.setPageOrientation(page.orientation());
    keepMargins(printer, page);
}

// Where files the teacher has not placed yet are proposed: the documents folder, or home.
QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString answerKeyTitle(const QString &worksheetTitle)
{
    return worksheetTitle + QStringLiteral(" (Answer Key)");
}

// The resolution QTextDocument lays text out at when it has no paint device of its own.
double layoutDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
}

// Visits every character run of the cursor's selection that holds text (pictures and
// paragraph ends are not text); with no selection, the format at the caret.
void forEachTextFormat(const QTextCursor &cursor, const std::function<bool(const QTextCharFormat &)> &visit)
{
    if (!cursor.hasSelection()) {
        visit(cursor.charFormat());
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    bool any = false;
    const QTextDocument *document = cursor.document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            if (fragment.charFormat().isImageFormat())
                continue;
            any = true;
            if (!visit(fragment.charFormat()))
                return;
        }
    }
    if (!any)
        visit(cursor.charFormat());
}

template<typename T, typename Get, typename Same>
std::optional<T> uniformValue(const QTextCursor &cursor, Get get, Same same)
{
    std::optional<T> value;
    bool mixed = false;
    forEachTextFormat(cursor, [&](const QTextCharFormat &format) {
        const T here = get(WorksheetDocument::attributesOf(format));
        if (!value)
            value = here;
        else if (!same(*value, here))
            mixed = true;
        return !mixed;
    });
    return mixed ? std::nullopt : value;
}

bool wholeSelectionHas(const QTextCursor &cursor, int which)
{
    bool all = true;
    forEachTextFormat(cursor, [&](const QTextCharFormat &format) {
        all = hasStyle(format, which);
        return all;
    });
    return all;
}

QWidget *headed(const QString &heading, const QList<QWidget *> &controls, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(1);
    auto *label = new QLabel(heading, box);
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

QToolButton *styleButton(QAction *action, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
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
    m_toolBar->addWidget(headed(QStringLiteral("Style:"),
                                {styleButton(m_boldAction, QStringLiteral("BoldButton"), this),
                                 styleButton(m_italicAction, QStringLiteral("ItalicButton"), this),
                                 styleButton(m_underlineAction, QStringLiteral("UnderlineButton"), this)},
                                this));
    m_toolBar->addWidget(headed(QStringLiteral("Align:"),
                                {styleButton(m_alignLeftAction, QStringLiteral("Command3"), this),
                                 styleButton(m_alignCentreAction, QStringLiteral("Command2"), this),
                                 styleButton(m_alignRightAction, QStringLiteral("Command1"), this)},
                                this));
}

void QuizForm::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("Go"));
    file->addAction(m_openAction);
    file->addAction(m_saveAction);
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

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(m_aboutAction);
}

void QuizForm::fillLists()
{
    m_fontColor->clear();
    for (const ListColour &colour : listColours)
        m_fontColor->addItem(QString::fromLatin1(colour.name), QColor(colour.rgb));

    QStringList families;
    for (const QString &family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family))
            families << family;
    }
    std::sort(families.begin(), families.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_fontName->clear();
    m_fontName->addItems(families);
    m_fontName->setCurrentIndex(0);
    m_fontName->setEditText(QStringLiteral("Courier New"));

    QStringList sizes;
    for (int size = 8; size <= 72; size += 2)
        sizes << QString::number(size);
    // Sorted as text, as the list has always been: "10", "12", ... "72", "8".
    sizes.sort();
    m_fontSize->clear();
    m_fontSize->addItems(sizes);
    m_fontSize->setCurrentIndex(1);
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

void QuizForm::showBlackInColourList()
{
    m_fontColor->setCurrentIndex(-1);
    m_fontColor->setEditText(QStringLiteral("Black"));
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

void QuizForm::refreshFromSelection()
{
    refreshEditMenu();
    refreshStyleButtons();
    if (m_answerKeyShown)
        return;
    const QTextCursor cursor = m_quizEditor->textCursor();
    const auto size = uniformValue<double>(
        cursor, [](const CharAttributes &a) { return a.fontSize; },
        [](double a, double b) { return qFuzzyCompare(a, b); });
    if (size)
        m_fontSize->setEditText(QLocale::c().toString(*size));
    const auto name = uniformValue<QString>(
        cursor, [](const CharAttributes &a) { return WorksheetDocument::canonicalFontName(a.fontName); },
        &WorksheetDocument::sameFontName);
    if (name)
        m_fontName->setEditText(*name);
    const auto colour = uniformValue<QRgb>(
        cursor, [](const CharAttributes &a) { return a.color.rgb(); }, std::equal_to<QRgb>());
    if (colour) {
        if (*colour == listColours[0].rgb) {
            showBlackInColourList();
        } else {
            for (int i = 1; i < int(std::size(listColours)); ++i) {
                if (*colour == listColours[i].rgb)
                    m_fontColor->setCurrentIndex(i);
            }
        }
    }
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

void QuizForm::refreshStyleButtons()
{
    const QTextEdit *edit = editor();
    const QTextCursor cursor = edit->textCursor();
    m_boldAction->setChecked(wholeSelectionHas(cursor, Bold));
    m_italicAction->setChecked(wholeSelectionHas(cursor, Italic));
    m_underlineAction->setChecked(wholeSelectionHas(cursor, Underline));
    const Qt::Alignment alignment = edit->alignment();
    m_alignCentreAction->setChecked(alignment & Qt::AlignHCenter);
    m_alignRightAction->setChecked(alignment & Qt::AlignRight);
    m_alignLeftAction->setChecked(!(alignment & (Qt::AlignHCenter | Qt::AlignRight)));
}

void QuizForm::mergeFormat(const QTextCharFormat &change)
{
    // On the selection when there is one, otherwise on what the caret will type next.
    editor()->mergeCurrentCharFormat(change);
}

void QuizForm::toggleStyle(int which)
{
    QTextEdit *edit = editor();
    edit->setFocus();
    // A mixed selection becomes bold (italic, underlined); only a selection that has the
    // style throughout loses it.
    const bool on = !wholeSelectionHas(edit->textCursor(), which);
    QTextCharFormat change;
    switch (which) {
    case Bold:
        change.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case Italic:
        change.setFontItalic(on);
        break;
    case Underline:
        change.setFontUnderline(on);
        break;
    }
    mergeFormat(change);
    refreshStyleButtons();
}

void QuizForm::setColourFromList(int index)
{
    if (index < 0 || index >= int(std::size(listColours)))
        return;
    QTextCharFormat change;
    change.setForeground(QColor(listColours[index].rgb));
    mergeFormat(change);
    if (index == 0)
        showBlackInColourList();
    editor()->setFocus();
}

void QuizForm::setFontFromList(const QString &name)
{
    const QString font = WorksheetDocument::canonicalFontName(name);
    if (font.isEmpty())
        return;
    QTextCharFormat change;
    change.setFontFamilies({font});
    mergeFormat(change);
    editor()->setFocus();
}

void QuizForm::setSizeFromList(const QString &text)
{
    bool ok = false;
    const double points = QLocale::c().toDouble(text.trimmed(), &ok);
    // A typed size that is no size at all (or absurd) changes nothing.
    if (!ok || points < 1 || points > 1638) {
        appPrompts().beep();
        return;
    }
    QTextCharFormat change;
    change.setFontPointSize(points);
    mergeFormat(change);
    editor()->setFocus();
}

void QuizForm::align(Qt::Alignment alignment)
{
    editor()->setAlignment(alignment);
    refreshStyleButtons();
}

bool QuizForm::openWorksheet(const QString &path)
{
    QString error;
    int picturesLost = 0;
    if (!DocumentFiles::loadRtf(*m_quizBox, path, &error, &picturesLost)) {
        // The reason carries the numbers (sizes, limits) a teacher needs to act on.
        appPrompts().message(QStringLiteral("The file \"%1\" could not be opened as a worksheet.\n\n%2")
                                 .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    if (m_answerKeyShown)
        showWorksheet();
    // The answer key in memory (if any) belongs to another worksheet, and nothing says how
    // the file was made.
    setAnswerKeyAvailable(false);
    forgetVersion();
    m_quizBox->textDocument()->clearUndoRedoStacks();
    m_quizBox->textDocument()->setModified(false);
    putWorksheetCaret(1);
    refreshFromSelection();
    showBlackInColourList();
    m_caption = QStringLiteral("Loaded Worksheet");
    updateCaption();
    m_filePath = path;
    // Shown on the page the file names (the reader gives the worksheet its page).
    layoutDocuments();
    if (picturesLost > 0) {
        appPrompts().message(
            picturesLost == 1
                ? QStringLiteral("1 picture in this worksheet could not be shown and was left out.")
                : QStringLiteral("%1 pictures in this worksheet could not be shown and were left out.")
                      .arg(picturesLost));
    }
    checkKeyBeside(path);
    return true;
}

void QuizForm::checkKeyBeside(const QString &worksheetPath)
{
    const QString keyPath = DocumentFiles::answerKeyFileName(worksheetPath);
    // A worksheet saved on its own says nothing about a key.
    if (!QFileInfo::exists(keyPath))
        return;
    WorksheetDocument key;
    QString error;
    AnswerKeyReport report;
    if (DocumentFiles::loadRtf(key, keyPath, &error))
        report = AnswerKeyCheck::checkSaved(*m_quizBox, key);
    else
        report.notChecked = QStringLiteral("\"%1\" could not be read").arg(QFileInfo(keyPath).fileName());
    showKeyCheck(report);
    // The reader's reason names sizes and limits; it is there for whoever asks.
    m_keyCheckLabel->setToolTip(error);
}

void QuizForm::openFile()
{
    showWorksheet();
    if (!mayDiscardEdits())
        return;
    const QString path = appPrompts().openFileName(QStringLiteral("Open a Saved Worksheet"), worksheetFilter);
    if (path.isEmpty())
        return;
    openWorksheet(path);
}

bool QuizForm::saveFile()
{
    QString path;
    for (;;) {
        path =
            appPrompts().saveFileName(QStringLiteral("Save Worksheet"), worksheetFilter, proposedSavePath());
        if (path.isEmpty())
            return false;
        if (DocumentFiles::formatForPath(path) != DocumentFiles::Format::Unknown)
            break;
        // "Unit 3" is saved as "Unit 3.rtf" (and its key as "Unit 3(Answer Key).rtf"), not as
        // a file without a type whose key name would lose the "it 3". The dialog only asked
        // about replacing "Unit 3", so replacing "Unit 3.rtf" is asked here; No goes back to
        // the dialog, as the dialog's own question does.
        path += QStringLiteral(".rtf");
        if (!QFileInfo::exists(path) ||
            appPrompts().askYesNo(QStringLiteral("\"%1\" already exists.\nDo you want to replace it?")
                                      .arg(QFileInfo(path).fileName()),
                                  QStringLiteral("Save Worksheet")))
            break;
    }
    QString error;
    // The worksheet and its key are saved as one: a new sheet never stands beside an old key.
    const bool saved = answerKeyAvailable()
                           ? DocumentFiles::savePair(*m_quizBox, path, *m_answerBox,
                                                     DocumentFiles::answerKeyFileName(path), &error)
                           : DocumentFiles::save(*m_quizBox, path, &error);
    if (!saved) {
        appPrompts().message(QStringLiteral("The worksheet could not be saved.\n\n%1").arg(error));
        return false;
    }
    m_quizBox->textDocument()->setModified(false);
    if (answerKeyAvailable())
        m_answerBox->textDocument()->setModified(false);
    m_filePath = path;
    return true;
}

QString QuizForm::worksheetTitle() const
{
    QString title;
    if (m_generatedWith)
        title = m_generatedWith->heading;
    else if (!m_filePath.isEmpty())
        title = QFileInfo(m_filePath).completeBaseName();
    else
        title = ActivitySettings::instance().heading;
    title = title.trimmed();
    return title.isEmpty() ? QStringLiteral("Worksheet") : title;
}

QString QuizForm::proposedSavePath() const
{
    // The file the worksheet came from or went to, so that saving again replaces it (the
    // dialog asks first); a new worksheet is proposed under its heading.
    if (!m_filePath.isEmpty())
        return m_filePath;
    return QDir(documentsFolder()).filePath(ExportName::fileNameFor(worksheetTitle()));
}

bool QuizForm::printDocument(QTextEdit *source, const WorksheetDocument &document, QPrinter &printer,
                             bool selectionOnly)
{
    std::unique_ptr<QTextDocument> copy(source->document()->clone());
    if (selectionOnly) {
        const QTextCursor selection = source->textCursor();
        QTextCursor cut(copy.get());
        cut.setPosition(selection.selectionEnd());
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        cut.setPosition(0);
        cut.setPosition(selection.selectionStart(), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    }
    // Laid out as pages of the paper the printer is set to, with the document's margins: the
    // dialog may have changed the paper, and with it the printer's margins.
    keepMargins(printer, document.pageLayout());
    PrintedPage::fitToPage(*copy, printer.pageLayout());
    if (!PrintedPage::print(*copy, printer))
        return false;
    return printer.printerState() != QPrinter::Error;
}

void QuizForm::print()
{
    printWorksheet(worksheetTitle(), answerKeyAvailable());
}

void QuizForm::printWorksheet(const QString &title, bool offerAnswerKey)
{
    showWorksheet();
    QPrinter printer(QPrinter::HighResolution);
    // The job's title in the print queue, and the PDF's.
    printer.setDocName(title);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // No default printer: offer a PDF file named after the worksheet in the documents
        // folder rather than "print.pdf" somewhere.
        QString name = ExportName::fileNameFor(title);
        name.chop(4);
        printer.setOutputFileName(QDir(documentsFolder()).filePath(name + QStringLiteral(".pdf")));
    }
    presetPage(printer, m_quizBox->pageLayout());

    bool selectionOnly = false;
    const bool hasSelection = m_quizEditor->textCursor().hasSelection();
    if (!viewerServices().choosePrinter(printer, hasSelection, &selectionOnly, this))
        return;
    if (!selectionOnly) {
        QTextCursor cursor = m_quizEditor->textCursor();
        cursor.clearSelection();
        m_quizEditor->setTextCursor(cursor);
    }
    bool printed = printDocument(m_quizEditor, *m_quizBox, printer, selectionOnly);
    const QString sheetFile = viewerServices().printedFile(printer);
    QStringList printedFiles;
    if (!sheetFile.isEmpty())
        printedFiles << sheetFile;

    if (printed && offerAnswerKey &&
        appPrompts().askYesNo(QStringLiteral("Also Print Answer Key?"),
                              QStringLiteral("Print Answer Key?"))) {
        showAnswerKey();
        printer.setDocName(answerKeyTitle(title));
        presetPage(printer, m_answerBox->pageLayout());
        if (sheetFile.isEmpty()) {
            // On paper: the key's own dialog, on the sheet's printer and the key's page.
            if (!viewerServices().choosePrinter(printer, false, nullptr, this)) {
                showWorksheet();
                return;
            }
        } else {
            // Into a file: the key goes beside it, "NAME(Answer Key).pdf". No second dialog: the
            // printer list of a fresh dialog starts on the default printer, and one press of
            // Print would send the key there instead.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(DocumentFiles::answerKeyFileName(sheetFile));
        }
        QTextCursor cursor = m_answerEditor->textCursor();
        cursor.clearSelection();
        m_answerEditor->setTextCursor(cursor);
        printed = printDocument(m_answerEditor, *m_answerBox, printer, false);
        if (const QString file = viewerServices().printedFile(printer); !file.isEmpty())
            printedFiles << file;
        showWorksheet();
    }
    if (!printed) {
        appPrompts().message(
            QStringLiteral("The activity could not be printed: the printer reported an error."));
        return;
    }
    // Printed into PDF files (no printer, or the teacher chose a file): say where they are.
    if (!printedFiles.isEmpty()) {
        QStringList lines;
        for (const QString &file : printedFiles)
            lines << QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(file));
        appPrompts().message(
            QStringLiteral("This activity has been saved to %1.").arg(lines.join(QStringLiteral(" and "))),
            QStringLiteral("Activity Printed"));
        return;
    }
    appPrompts().message(QStringLiteral("This activity has been sent to your printer."),
                         QStringLiteral("Activity Printed"));
}

void QuizForm::quickWord()
{
    const ActivitySettings &settings = ActivitySettings::instance();
    if (settings.skills.distributive && settings.maxValue - settings.minValue > 25) {
        appPrompts().message(
            QStringLiteral("Because of the length of the equations in this worksheet, you may need to make "
                           "the left and right "
                           "margins smaller once the sheet has been exported to your Word Processor."));
    }
    // An earlier export may have been edited in the word processor since: it is kept, and
    // this one gets a name of its own.
    const QString path = ExportName::freePathFor(settings.heading, ProgramPaths::worksheetsDir());
    QString error;
    if (!DocumentFiles::save(*m_quizBox, path, &error)) {
        appPrompts().message(QStringLiteral("The worksheet could not be exported.\n\n%1").arg(error));
        return;
    }
    if (!viewerServices().openInDefaultApplication(path))
        appPrompts().message(QStringLiteral("No default Word Processor found on this machine.\n\n"
                                            "The worksheet has been saved as \"%1\".")
                                 .arg(QDir::toNativeSeparators(path)));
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

void QuizForm::regenerate(quint64 version)
{
    // Every version starts from the record the first one was made from: the generators write
    // into the settings they are given (the last problem, graphs still to draw).
    ActivitySettings settings = *m_generatedWith;
    DefaultRandomSource random;
    random.setSeed(version);

    // A generator that refuses leaves half a worksheet; the teacher keeps the one on show.
    WorksheetDocument keptQuiz;
    WorksheetDocument keptAnswer;
    keptQuiz.replaceContent(*m_quizBox);
    keptAnswer.replaceContent(*m_answerBox);

    beginGeneration();
    GenerationContext context{settings, random, *m_quizBox, *m_answerBox, appPrompts()};
    context.version = version;
    // The paper the first version was made on, whatever the machine's locale says now.
    context.paper = m_paper;
    const GenerationResult result = Generation::run(context);
    if (!result.ok) {
        m_quizBox->replaceContent(keptQuiz);
        m_answerBox->replaceContent(keptAnswer);
        generationFinished();
        appPrompts().message(result.message);
        return;
    }
    generationFinished();
    m_version = version;
    refreshVersionStatus();
    showKeyCheck(result.keyCheck);
}
