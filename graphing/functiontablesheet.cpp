#include "functiontablesheet.h"

#include "activitysettings.h"
#include "functiontabledrawing.h"
#include "functiontablerules.h"
#include "functionworksheet.h"
#include "graphrenderer.h"
#include "layoutfacts.h"
#include "linearfunction.h"
#include "printedpage.h"
#include "textpadding.h"
#include "wizarddefaults.h"
#include "worksheetdocument.h"

#include <algorithm>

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
    return FunctionTablePicture::draw(rows, settings.provideXValues, FunctionTables::xValues(rows),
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
    // Three tables and the spaces before and between them fit the line: fewer spaces between
    // them where the described 40 would push the third table under the first.
    CharAttributes rowFont = WorksheetDocument::defaultAttributes();
    rowFont.fontName = timesNewRoman;
    rowFont.bold = true;
    const double rowUsed =
        PrintedPage::textWidthTwips(spaces(indent), rowFont) + tablesPerRow * double(shown.width());
    const QString gap =
        spaces(PrintedPage::spacesThatFit(quiz.pageLayout(), rowUsed, rowFont, tableGap, tablesPerRow - 1));
    // A row's equations print on the page of its tables.
    const auto startTables = [&] {
        quiz.appendText(QStringLiteral("\n") + spaces(indent));
        quiz.setKeepWithNext(false);
    };

    for (int n = 1; n <= total; ++n) {
        quiz.setFontName(timesNewRoman);
        quiz.setFontSize(12);
        quiz.setBold(true);
        if (n % tablesPerRow == 1)
            quiz.setKeepWithNext(true);
        const std::optional<GeneratedFunction> made =
            generateLinearFunction(context.random, settings, LinearFunctions::functionTableRules);
        if (!made)
            return FunctionWorksheet::noAcceptableFunction();
        const QString item =
            QString::number(n) + QLatin1String(LayoutFacts::functionTableLabelSuffix) + made->problemText;
        quiz.appendText(item);
        if (n % tablesPerRow != 0) {
            quiz.appendText(TextPadding::spacesAfter(item, columnWidth));
        } else {
            startTables();
            appendTable();
            quiz.appendText(gap);
            appendTable();
            quiz.appendText(gap);
            appendTable();
            quiz.appendText(QStringLiteral("\n\n\n"));
        }

        answer.setFontName(timesNewRoman);
        answer.setBold(true);
        answer.setFontSize(14);
        answer.appendText(QString::number(n) + QStringLiteral(")   ") + made->answerText +
                          QStringLiteral("\n\n"));
    }

    // The tables of an unfinished last row.
    const int left = total % tablesPerRow;
    if (left != 0) {
        startTables();
        appendTable();
        if (left == 2) {
            quiz.appendText(gap);
            appendTable();
        }
    }
    return GenerationResult::success();
}

} // namespace FunctionTablesWorksheet
