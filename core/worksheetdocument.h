#pragma once

#include <QColor>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextOption>
#include <functional>

class QImage;
class QSize;
class QSizeF;
class QTextBlock;
class QTextDocument;

// The attributes one position of a document carries.
struct CharAttributes
{
    QString fontName;
    double fontSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    // Points added after every character (a wider spacing for readers who need one); 0 for
    // the font's own.
    double letterSpacing = 0;

    bool operator==(const CharAttributes &other) const;
    bool operator!=(const CharAttributes &other) const { return !(*this == other); }
};

enum class ParagraphAlignment
{
    Left,
    Centre,
    Right
};

// A worksheet or answer key: a QTextDocument written the way a typist would, through a caret
// of its own and current character attributes. The viewer's editor shows and edits the same
// QTextDocument; its own cursor does not disturb this one.
//
// Positions count characters and pictures one each, and a line break (paragraph end) one.
class WorksheetDocument : public QObject
{
    Q_OBJECT

public:
    explicit WorksheetDocument(const QString &name = QString(), QObject *parent = nullptr);
    ~WorksheetDocument() override;

    QTextDocument *textDocument() const { return m_document; }

    void clear();
    void setText(const QString &text);
    int length() const;
    QString text() const;

    int caretPosition() const;
    int selectionLength() const;
    void select(int start, int length);
    void moveToEnd();

    void setFontName(const QString &name);
    void setFontSize(double points);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setColor(const QColor &color);
    void setAlignment(ParagraphAlignment alignment);
    // Keeps paragraphs on the same page as the paragraph after them (a graph with its heading
    // and its points), as setAlignment() sets alignment: every paragraph the selection
    // touches, or the caret's; paragraphs begun by appendText() inherit it.
    void setKeepWithNext(bool keep);
    // Left tab stops of the caret's paragraph (or of every paragraph the selection touches), in
    // twips from the left margin, in ascending order; paragraphs begun by appendText() inherit
    // them. An empty list leaves the default stops.
    void setTabStops(const QList<int> &twips);

    // The caret's paragraph begins `count` problems (a row of two problems begins two): an
    // accommodated worksheet with a fixed number of problems per page breaks pages only before
    // such paragraphs. Paragraphs begun by appendText() do not inherit it.
    void markProblems(int count = 1);
    // The problems the paragraph at `position` begins (0 for none).
    int problemsAt(int position) const;

    // The page the document is laid out and printed on: paper, margins, orientation. Saved
    // with it. A new document has the worksheet page of the locale's paper.
    QPageLayout pageLayout() const { return m_page; }
    void setPageLayout(const QPageLayout &page);

    void appendText(const QString &text);
    // Shown and printed at its pixel size (a pixel is 15 twips).
    void insertPicture(const QImage &picture);
    // Shown and printed at `shownTwips` whatever its pixel count: a graph drawn four times
    // finer than the screen still measures 4005 twips (2.78 in). `textStandIn` is what plain
    // text shows in its place, such as "[graph]".
    void insertPicture(const QImage &picture, const QSize &shownTwips,
                       const QString &textStandIn = QString());

    // Makes this document a copy of `source` (text, attributes, alignment, pictures at their
    // shown size) in the same QTextDocument, so an editor showing it keeps showing it. Caret at 0.
    void replaceContent(const WorksheetDocument &source);

    // Empties the document and lets `fill` write it anew through a cursor, all in one edit, so
    // an editor showing it lays it out once. Pictures go in under names from addPictureResource.
    // Caret at 0 afterwards.
    void refill(const std::function<void(QTextCursor &cursor)> &fill);
    // Registers a picture with the document; returns the name an image format shows it by.
    QString addPictureResource(const QImage &picture);

    // Inspection, for the viewer, the file formats and tests.
    CharAttributes currentAttributes() const;
    CharAttributes attributesAt(int position) const;
    ParagraphAlignment alignmentAt(int position) const;
    bool keepsWithNextAt(int position) const;
    // The tab stops set on the paragraph at `position`, in twips (empty: the default stops).
    QList<int> tabStopsAt(int position) const;
    bool isPictureAt(int position) const;
    QImage pictureAt(int position) const;
    // The size the picture at `position` is shown and printed at, in twips; empty for none.
    QSizeF pictureShownTwipsAt(int position) const;
    // text() with every picture written as its stand-in ("[picture]" for one without).
    QString readableText() const;
    // The same for one paragraph, without its line break.
    static QString readableText(const QTextBlock &block);

    static constexpr int twipsPerPixel = 15;
    // The paragraph property behind setKeepWithNext().
    static constexpr int keepWithNextProperty = QTextFormat::UserProperty + 2;
    // The paragraph property behind markProblems().
    static constexpr int problemsProperty = QTextFormat::UserProperty + 3;
    // A paragraph's lines are this many percent of their usual height (absent: 100).
    static constexpr int lineSpacingProperty = QTextFormat::UserProperty + 4;

    // Attributes of a freshly emptied document.
    static CharAttributes defaultAttributes();

    // "courier new" names the same font as "Courier New"; the usual names are spelled the
    // usual way so that saved files carry one spelling.
    static QString canonicalFontName(const QString &name);
    static bool sameFontName(const QString &a, const QString &b);

    static QTextCharFormat formatFor(const CharAttributes &attributes);
    static Qt::Alignment qtAlignment(ParagraphAlignment alignment);
    // Tab stops in twips as a paragraph format holds them (in the document's pixels), and back,
    // in ascending order whatever order they were set in.
    static QList<QTextOption::Tab> tabPositions(const QList<int> &twips);
    static QList<int> tabStopsTwips(const QTextBlockFormat &format);
    static CharAttributes attributesOf(const QTextCharFormat &format);

private:
    void caretMoved();
    void applyToSelection(const QTextCharFormat &change);
    QTextCharFormat rawFormatAt(int position) const;

    QTextDocument *m_document;
    QTextCursor m_cursor;
    QTextCharFormat m_current;
    quint64 m_pictureCount = 0;
    QPageLayout m_page;
};
