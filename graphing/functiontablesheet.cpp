#include "functiontablesheet.h"

#include "activitysettings.h"
#include "functiontabledrawing.h"
#include "functiontablerules.h"
#include "functionworksheet.h"
#include "graphrenderer.h"
#include "layoutfacts.h"
#include "linearfunction.h"
#include "pointsworksheets.h"
#include "printedpage.h"
#include "textpadding.h"
#include "wizarddefaults.h"
#include "worksheetdocument.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace FunctionTablesWorksheet {

namespace {

constexpr int tablesPerRow = 3;
// An equation and its padding take this many characters, so the next one starts over the
// next table.
constexpr int columnWidth = LayoutFacts::functionTableColumn;
// A row of tables starts this many spaces in, and its tables stand this many spaces apart.
constexpr int indent = 5;
constexpr int tableGap = 40;

const QString timesNewRoman = QStringLiteral("Times New Roman");

QString spaces(int count)
{
    return QString(std::max(0, count), QLatin1Char(' '));
}

int rowsOf(const ActivitySettings &settings)
{
    return std::clamp<int>(settings.tableRows, WizardDefaults::fewestTableRows,
                           WizardDefaults::mostTableRows);
}

} // namespace

QImage tablePicture(const ActivitySettings &settings, FunctionTablePicture::Contents *drawn)
{
    const int rows = rowsOf(settings);
    return FunctionTablePicture::draw(rows, settings.provideXValues, FunctionTables::xValues(settings),
                                      GraphRenderer::worksheetScale, drawn);
}

GenerationResult generateFunctionTables(GenerationContext &context)
{
    const ActivitySettings &settings = context.settings;
    WorksheetDocument &quiz = context.quiz;
    WorksheetDocument &answer = context.answer;
    const int total = FunctionWorksheet::problemTotal(settings);
    FunctionTablePicture::Contents contents;
    const QImage table = tablePicture(settings, &contents);
    const QSize shown = FunctionTablePicture::displaySizeTwips(rowsOf(settings));
    // The n-th table on the sheet stands under the n-th equation.
    int tablesWritten = 0;
    const auto appendTable = [&] {
        quiz.insertPicture(table, shown, QLatin1String(LayoutFacts::tableStandIn));
        context.drawn.tables.append({++tablesWritten, contents.xValues, contents.rows});
    };
    // Every function is drawn before the first row is laid out: how many fit a row depends on
    // how wide their equations are, and the draws must not depend on the layout.
    if (const auto refused =
            FunctionWorksheet::difficultyRefusal(settings, LinearFunctions::functionTableRules, total))
        return *refused;
    SheetFunctions sheet(context.random, settings, LinearFunctions::functionTableRules);
    std::vector<GeneratedFunction> functions;
    for (int n = 1; n <= total; ++n) {
        const std::optional<GeneratedFunction> made = sheet.next();
        if (!made)
            return FunctionWorksheet::noAcceptableFunction(sheet);
        functions.push_back(*made);
    }
    const auto itemOf = [&](int n) {
        return QString::number(n) + QLatin1String(LayoutFacts::functionTableLabelSuffix) +
               functions.at(n - 1).problemText;
    };

    CharAttributes rowFont = WorksheetDocument::defaultAttributes();
    rowFont.fontName = timesNewRoman;
    rowFont.bold = true;
    const double indentWidth = PrintedPage::textWidthTwips(spaces(indent), rowFont);
    // The room to spare spacesThatFit leaves: word processors round positions to whole twips.
    const double lineWidth = PrintedPage::textWidthTwips(quiz.pageLayout()) - 30;
    // Three tables a row where the line holds them, fewer on a narrower one.
    const int perPage = settings.accommodations.problemsPerPage;
    int perRow =
        PointsWorksheets::picturesPerRow(quiz, shown.width(), rowFont, tablesPerRow, perPage, indentWidth);
    // The spaces between tables: the described 40 where they fit, fewer where they would push
    // the last table of a row under the first.
    const auto gapFor = [&](int tables) {
        return spaces(PrintedPage::spacesThatFit(quiz.pageLayout(),
                                                 indentWidth + tables * double(shown.width()), rowFont,
                                                 tableGap, std::max(1, tables - 1)));
    };
    // The equations of a row, each padded to the described column; where an accommodated copy's
    // is wider than the line (in the font the copy prints), each label stands over its table
    // instead, or left of it where its equation would overrun the line. The plain sheet keeps its
    // columns even where very long equations overrun them, as the wizard warns.
    const bool reflow = settings.accommodations.any();
    const auto widthOf = [&](const QString &text) {
        return PointsWorksheets::shownWidthTwips(text, rowFont, settings.accommodations);
    };
    const auto equationRow = [&](int first, int last, int tables) {
        QString row;
        for (int n = first; n <= last; ++n) {
            const QString item = itemOf(n);
            row += item;
            if (n < last || last - first + 1 < tables)
                row += TextPadding::spacesAfter(item, columnWidth);
        }
        if (!reflow || widthOf(row) <= lineWidth)
            return row;
        const double space = widthOf(QStringLiteral(" "));
        const double step = shown.width() + widthOf(gapFor(tables));
        // Over its table, or as far to the left as the rest of the row needs.
        row.clear();
        for (int n = first; n <= last; ++n) {
            if (n > first) {
                QStringList rest;
                for (int k = n; k <= last; ++k)
                    rest << itemOf(k);
                const double at =
                    std::min((n - first) * step, lineWidth - widthOf(rest.join(QLatin1Char(' '))));
                row += spaces(std::max(1, int(std::floor((at - widthOf(row)) / space))));
            }
            row += itemOf(n);
        }
        return row;
    };
    const auto rowFits = [&](int first, int tables) {
        const int last = std::min(first + tables - 1, total);
        return widthOf(equationRow(first, last, tables)) <= lineWidth;
    };
    // Fewer tables a row where a row's equations, one space apart, are wider than the line.
    for (int first = 1; reflow && perRow > 1 && first <= total; first += perRow) {
        if (!rowFits(first, perRow)) {
            --perRow;
            while (perPage > 0 && perPage % perRow != 0)
                --perRow;
            first = 1 - perRow;
        }
    }
    const QString gap = gapFor(perRow);
    // A row's equations print on the page of its tables.
    const auto startTables = [&] {
        quiz.appendText(QStringLiteral("\n") + spaces(indent));
        quiz.setKeepWithNext(false);
    };
    const auto appendRowOfTables = [&](int tables) {
        startTables();
        for (int k = 1; k <= tables; ++k) {
            appendTable();
            if (k < tables)
                quiz.appendText(gap);
        }
    };

    for (int first = 1; first <= total; first += perRow) {
        const int last = std::min(first + perRow - 1, total);
        quiz.setFontName(timesNewRoman);
        quiz.setFontSize(12);
        quiz.setBold(true);
        quiz.setKeepWithNext(true);
        quiz.markProblems(last - first + 1);
        quiz.appendText(equationRow(first, last, perRow));
        appendRowOfTables(last - first + 1);
        if (last - first + 1 == perRow)
            quiz.appendText(QStringLiteral("\n\n\n"));

        for (int n = first; n <= last; ++n) {
            answer.setFontName(timesNewRoman);
            answer.setBold(true);
            answer.setFontSize(14);
            answer.appendText(QString::number(n) + QStringLiteral(")   ") + functions.at(n - 1).answerText +
                              QStringLiteral("\n\n"));
        }
    }
    return GenerationResult::success();
}

} // namespace FunctionTablesWorksheet
