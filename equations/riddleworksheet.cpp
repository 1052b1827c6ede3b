#include "riddleworksheet.h"

#include "activitysettings.h"
#include "equationspace.h"
#include "equationwords.h"
#include "layoutfacts.h"
#include "makeequation.h"
#include "printedpage.h"
#include "randomsource.h"
#include "rowfit.h"
#include "worksheetdocument.h"

#include <QVector>
#include <algorithm>
#include <cmath>
#include <vector>

namespace RiddleWorksheet {

namespace {

constexpr int printableColumns = GridWidth().printable;
constexpr int paddedColumns = GridWidth().padded;
// After a space, a column past this many before the last printable one starts the next block.
constexpr int spaceBeforeEnd = 18;
// The left equation of a pair, with its number and ")  ", fills this many characters, so the
// right one starts in the same column on every line.
constexpr int leftEquationColumns = LayoutFacts::riddleSecondColumn;
constexpr int numberSuffixWidth = 3;

// Grid cells, rows and columns counted from 1 as on the sheet; a null QChar is an empty cell.
class Grid
{
public:
    void put(int row, int column, QChar c)
    {
        if (int(m_rows.size()) <= row)
            m_rows.resize(row + 1);
        std::vector<QChar> &cells = m_rows[row];
        if (int(cells.size()) <= column)
            cells.resize(column + 1);
        cells[column] = c;
    }

    void put(int row, int column, const QString &text)
    {
        for (int k = 0; k < text.size(); ++k)
            put(row, column + k, text.at(k));
    }

    QString rowText(int row, int padded) const
    {
        static const std::vector<QChar> noCells;
        const std::vector<QChar> &cells = row < int(m_rows.size()) ? m_rows[row] : noCells;
        // Beyond column 119 an empty cell is written as a space only where something follows
        // it, so that numbers past that column stay under their blanks.
        int last = int(cells.size()) - 1;
        while (last >= padded && cells[last].isNull())
            --last;
        QString text;
        for (int column = 1; column <= std::max(last, padded - 1); ++column) {
            const QChar c = column < int(cells.size()) ? cells[column] : QChar();
            text.append(c.isNull() ? QLatin1Char(' ') : c);
        }
        return text;
    }

private:
    std::vector<std::vector<QChar>> m_rows;
};

} // namespace

QString distinctLetters(const QString &punchline)
{
    QString letters;
    for (const QChar c : punchline) {
        const QChar letter = codedLetter(c);
        if (!letter.isNull() && !letters.contains(letter))
            letters.append(letter);
    }
    return letters;
}

QString normalizedPunchline(const QString &punchline)
{
    QString text = punchline;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return text;
}

namespace {

// Lays the punchline out on the grid: put(row, column, text) for every cell it writes, the
// letters' numbers from numberOf(letter). Returns the last row that holds blanks; the grid's
// rows are 1 ... that + 1.
template<typename Put, typename NumberOf>
int layOutPunchline(const QString &text, NumberOf numberOf, Put put, int printable = printableColumns)
{
    int column = 5;
    int row = 1;
    int lookAhead = 0;
    const auto newBlock = [&] {
        column = 5;
        lookAhead = 0;
        row += 5;
    };

    for (int p = 0; p < text.size(); ++p) {
        const QChar c = text.at(p);
        const QChar letter = codedLetter(c);
        if (!letter.isNull()) {
            if (column + 6 > printable)
                newBlock();
            put(row, column + 1, QStringLiteral(" _____"));
            put(row + 1, column + 2, QLatin1Char('(') + numberOf(letter) + QLatin1Char(')'));
            column += 7;
        } else {
            if (column > printable)
                newBlock();
            put(row, column, QString(c));
            column += 2;
        }

        const bool space = c == QLatin1Char(' ');
        bool wordRunsOff = false;
        if (space && p != text.size() - 1) {
            const int nextSpace = text.indexOf(QLatin1Char(' '), p + 1);
            lookAhead = nextSpace < 0 ? int(text.size()) - 1 - p : nextSpace - p;
            // The next word goes to the next block when it would run past the printable
            // width here; a word too long even for a fresh block starts there anyway.
            const int wordEnd = nextSpace < 0 ? int(text.size()) : nextSpace;
            int width = 0;
            for (int k = p + 1; k < wordEnd; ++k)
                width += codedLetter(text.at(k)).isNull() ? 2 : 7;
            wordRunsOff = column > 5 && column + width - 1 > printable;
        }
        if (lookAhead > 10 || (space && column > printable - spaceBeforeEnd) || wordRunsOff)
            newBlock();
    }
    return row;
}

// The widest number a letter can get: solutions lie within -10^6 ... 10^6.
const QString widestNumber = QStringLiteral("-1000000");
// An equation's line on the sheet, its number and the spaces that align the next one included,
// and its line in the key: far more than any equation takes.
constexpr int widestEquationLine = 120;

// The punchline as the key prints it, and as a student may type it without its punctuation:
// "Why, it's a TIE!" also as "Why its a TIE". Letters are compared whatever their case.
QStringList acceptedPunchlines(const QString &punchline)
{
    QStringList accepted{punchline.simplified()};
    QString words;
    for (const QChar c : punchline)
        if (!c.isPunct())
            words += c;
    words = words.simplified();
    if (!words.isEmpty() && words.compare(accepted.first(), Qt::CaseInsensitive) != 0)
        accepted << words;
    return accepted;
}

} // namespace

QStringList punchlineGrid(const QString &punchline, const QHash<QChar, qint64> &numbers, GridWidth width)
{
    const QString text = normalizedPunchline(punchline);
    Grid grid;
    const int row = layOutPunchline(
        text, [&numbers](QChar letter) { return QString::number(numbers.value(letter)); },
        [&grid](int r, int column, const QString &cells) { grid.put(r, column, cells); }, width.printable);
    QStringList rows;
    for (int r = 1; r <= row + 1; ++r)
        rows << grid.rowText(r, width.padded);
    return rows;
}

GridWidth gridWidth(const QPageLayout &page)
{
    if (!RowFit::narrowerThanWorksheet(page))
        return {};
    CharAttributes font = WorksheetDocument::defaultAttributes();
    font.fontName = QStringLiteral("Courier New");
    font.fontSize = gridFontSize;
    const int visible =
        int(PrintedPage::textWidthTwips(page) / PrintedPage::textWidthTwips(QStringLiteral(" "), font));
    // A number in brackets stands a column or more past its blank; a long one further.
    return {std::clamp(visible - 4, 1, printableColumns), std::clamp(visible, 1, paddedColumns)};
}

Size worksheetSize(const QString &riddle, const QString &punchline)
{
    const QString text = normalizedPunchline(punchline);
    // Each row of the grid is as long as its last cell, padded to paddedColumns - 1.
    int lastColumn = paddedColumns - 1;
    // Words that run past the printable width make the grid's rows a long, thin ribbon, but
    // never more than five rows for each character, so the count stays within an int.
    const int row = layOutPunchline(
        text, [](QChar) { return widestNumber; },
        [&lastColumn](int, int column, const QString &cells) {
            lastColumn = std::max(lastColumn, column + int(cells.size()) - 1);
        });
    const qint64 gridRows = qint64(row) + 1;
    const qint64 letters = distinctLetters(text).size();
    const WorksheetSize riddleLines = WorksheetSize::ofText(riddle);
    const WorksheetSize equations{letters + 2, letters * widestEquationLine, 0};

    Size size;
    // "The Riddle:", the riddle and two line feeds; the equations; "The Punchline:" and three
    // line feeds; the grid.
    size.quiz = WorksheetSize{3, 11, 0} + riddleLines + equations + WorksheetSize{3, 14, 0} +
                WorksheetSize{gridRows, gridRows * lastColumn, 0};
    // "Riddle:    ", the riddle and two line feeds; the equations' answers; "Punchline:" and the
    // punchline in quotation marks, on one line.
    size.answer = WorksheetSize{2, 11, 0} + riddleLines + equations + WorksheetSize{3, 12 + text.size(), 0};
    return size;
}

} // namespace RiddleWorksheet

GenerationResult generateRiddleWorksheet(GenerationContext &context)
{
    using namespace RiddleWorksheet;
    const ActivitySettings &settings = context.settings;
    WorksheetDocument &quiz = context.quiz;
    WorksheetDocument &answer = context.answer;
    RandomSource &random = context.random;

    const QString punchline = normalizedPunchline(settings.punchlineText);
    const QString letters = distinctLetters(punchline);
    const int count = int(letters.size());
    // Every letter needs its own solution from -M … M-1 without 0. The wizard's maximum of 20
    // leaves 39 for at most 26 letters.
    const double possibleSolutions = 2 * std::max(1.0, std::floor(settings.maxValue)) - 1;
    if (count > possibleSolutions)
        return GenerationResult::failure(QString::fromUtf8(EquationWords::riddleMax));
    // A riddle typed in full can be longer than a worksheet holds; the riddle file's are
    // measured when it is read.
    const RiddleWorksheet::Size added = worksheetSize(settings.riddleText, settings.punchlineText);
    QString full = (WorksheetSize::of(quiz) + added.quiz).excess(WorksheetSize::capacity());
    if (full.isEmpty())
        full = (WorksheetSize::of(answer) + added.answer).excess(WorksheetSize::capacity());
    if (!full.isEmpty()) {
        return GenerationResult::refusal(
            QStringLiteral("The riddle and its punchline are too long for one worksheet (%1). Please shorten "
                           "them.")
                .arg(full),
            WizardPage::RiddleOption1);
    }
    if (const QString why = EquationDifficulty::refusal(settings, count, true, false); !why.isEmpty())
        return GenerationResult::refusal(why, WizardPage::ChooseDifficulty);
    SheetEquations sheet(random, settings);

    random.reseed();
    random.reseed();

    random.reseed();
    QString order;
    QVector<bool> taken(count + 1, false);
    while (order.size() < count) {
        const int b = random.drawInt(count, 1);
        if (b >= 1 && b <= count && !taken[b]) {
            taken[b] = true;
            order.append(letters.at(b - 1));
        }
    }

    answer.setBold(true);
    answer.appendText(QStringLiteral("Riddle:    ") + settings.riddleText + QStringLiteral("\n\n"));
    answer.setBold(false);

    quiz.setBold(true);
    quiz.setUnderline(true);
    quiz.setAlignment(ParagraphAlignment::Left);
    quiz.appendText(QStringLiteral("The Riddle:\n"));
    quiz.setUnderline(false);
    quiz.appendText(settings.riddleText + QStringLiteral("\n\n"));
    quiz.setBold(false);

    QVector<qint64> solutions(count + 1, 0);
    QVector<QString> equations(count + 1);
    QHash<QChar, qint64> numbers;
    for (int i = 1; i <= count; ++i) {
        const QChar upper = order.at(i - 1).toUpper();
        answer.setFontName(QStringLiteral("Times New Roman"));
        answer.setFontSize(12);
        answer.setBold(true);
        answer.appendText(QLatin1Char(' ') + QString::number(i) + QStringLiteral(")  ") + upper +
                          QStringLiteral("=  "));
        quiz.setFontSize(10);
        quiz.setBold(false);
        quiz.setFontName(QStringLiteral("Courier New"));

        const GeneratedEquation equation = sheet.nextWithNewSolution();
        solutions[i] = equation.solution;
        equations[i] = equation.problemText;
        numbers.insert(order.at(i - 1), equation.solution);
        answer.appendText(equation.answerText + QLatin1Char('\n'));
        context.questions << QuizQuestion::numerical(
            QStringLiteral("Problem %1").arg(i),
            QString(equation.problemText).replace(QLatin1Char('x'), upper), equation.answerText);
    }

    quiz.setFontName(QStringLiteral("courier new"));
    const auto filling = [&](int i) {
        return QString(std::max(0, leftEquationColumns - numberSuffixWidth - int(equations[i].size()) -
                                       int(QString::number(i).size())),
                       QLatin1Char(' '));
    };
    // Two equations a row where every row of two fits the page; else one a row.
    bool pairs = true;
    if (RowFit::narrowerThanWorksheet(quiz.pageLayout())) {
        CharAttributes font = WorksheetDocument::defaultAttributes();
        font.fontName = QStringLiteral("Courier New");
        font.fontSize = 10;
        const QString label = QLatin1String(LayoutFacts::riddleLabelSuffix);
        for (int i = 1; i < count && pairs; i += 2) {
            pairs = RowFit::fits(quiz.pageLayout(),
                                 QString::number(i) + label + equations[i] + filling(i) +
                                     QString::number(i + 1) + label + equations[i + 1],
                                 font);
        }
    }
    for (int i = 1; i <= count; ++i) {
        const QString upper = order.at(i - 1).toUpper();
        const QString number = QString::number(i);
        quiz.setFontName(QStringLiteral("courier new"));
        if (!pairs)
            quiz.markProblems();
        else if (i % 2 == 1)
            quiz.markProblems(i < count ? 2 : 1);
        quiz.appendText(number + QLatin1String(LayoutFacts::riddleLabelSuffix));
        QString run;
        for (const QChar c : equations[i]) {
            if (c == QLatin1Char('x')) {
                quiz.appendText(run);
                run.clear();
                quiz.setBold(true);
                quiz.appendText(upper);
                quiz.setBold(false);
            } else {
                run.append(c);
            }
        }
        quiz.appendText(run);
        if (pairs && i % 2 == 1) {
            if (const QString spaces = filling(i); !spaces.isEmpty())
                quiz.appendText(spaces);
        } else {
            quiz.appendText(QStringLiteral("\n\n"));
        }
    }
    if (pairs && count % 2 == 1)
        quiz.appendText(QStringLiteral("\n\n"));

    quiz.setBold(true);
    quiz.setUnderline(true);
    quiz.appendText(QStringLiteral("The Punchline:\n\n\n"));
    quiz.setUnderline(false);
    quiz.setBold(false);
    quiz.setFontSize(gridFontSize);
    for (const QString &line : punchlineGrid(punchline, numbers, gridWidth(quiz.pageLayout())))
        quiz.appendText(line + QLatin1Char('\n'));

    answer.appendText(QStringLiteral("\n\nPunchline:\n\""));
    answer.setItalic(true);
    answer.appendText(punchline);
    answer.setItalic(false);
    answer.appendText(QStringLiteral("\""));

    QuizQuestion decoded;
    decoded.type = QuizQuestion::Type::ShortAnswer;
    decoded.place = QStringLiteral("Punchline");
    decoded.text = settings.riddleText;
    decoded.answers = acceptedPunchlines(punchline);
    context.questions << decoded;
    return GenerationResult::success();
}
